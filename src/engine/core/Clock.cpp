/*
 * Reads UTC seconds through one replaceable source, which both the second count and the day number
 * go through, so a fake or scripted clock shifts them together.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace {

std::int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Clock::Source& CurrentSource() {
    static Clock::Source source = SystemNow;
    return source;
}

}  // namespace

std::int64_t Clock::UtcNowSeconds() { return CurrentSource()(); }

std::int64_t Clock::DayNumber() {
    const std::int64_t now = UtcNowSeconds();
    // With -1 the second branch gives -((1 + 86399) / 86400) = -1, the day before the epoch; plain
    // division would give 0.
    constexpr std::int64_t kDay = 86400;
    // Floor division keeps days whole even for a clock set before 1970.
    return now >= 0 ? now / kDay : -((-now + kDay - 1) / kDay);
}

void Clock::SetSource(Source source) { CurrentSource() = source ? std::move(source) : Source(SystemNow); }

void Clock::RunFrom(std::int64_t seconds) {
    // The steady clock measures the elapsed time, so adjusting the system clock does not make a
    // scripted run jump.
    const auto start = std::chrono::steady_clock::now();
    SetSource([seconds, start] {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return seconds + std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    });
}

FakeClock::FakeClock(std::int64_t seconds) : now_(seconds) {
    // The source captures this object's address, which is why a FakeClock cannot be copied.
    Clock::SetSource([this] { return now_; });
}

FakeClock::~FakeClock() { Clock::SetSource({}); }
