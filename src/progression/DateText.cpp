/*
 * Converts between Unix seconds and a fixed-width UTC text by way of a day count and the seconds
 * within the day. DaysFromCivil and CivilFromDays are inverses, both working in 400-year eras of
 * 146097 days. Format clamps, splits and prints; Parse checks each field before it does the
 * reverse arithmetic.
 */
#include "progression/DateText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from 1 March, so the leap day falls at its end and January and February
    // belong to the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe
    // 135080; 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. On an era's last day, doe 146096,
    // this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400, a year
    // too far.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The digits at [at, at + count) as a number, or -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

const std::int64_t kEarliest = DaysFromCivil(0, 1, 1) * kSecondsPerDay;
const std::int64_t kLatest = DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

}  // namespace

namespace DateText {

std::string Format(std::int64_t unixSeconds) {
    const std::int64_t t = std::clamp(unixSeconds, kEarliest, kLatest);
    std::int64_t days = t / kSecondsPerDay;
    std::int64_t rest = t % kSecondsPerDay;
    // Division truncates toward zero, so moments before 1970 need a step down: -1 gives day 0,
    // rest -1, which becomes day -1, rest 86399, or 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const Civil date = CivilFromDays(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(date.year), date.month,
                  date.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return text;
}

std::optional<std::int64_t> Parse(std::string_view text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // The month is checked before DaysInMonth uses it as an array index. A field with a non-digit
    // arrives as -1 and fails here or on the next line.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

}  // namespace DateText
