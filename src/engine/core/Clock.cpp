/*
 * Reads the time through one replaceable function that starts as the system clock, and derives the
 * day number from that same reading, so a replaced source moves both together.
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
    // For now = -1 the negative branch gives -((1 + 86399) / 86400) = -1, where plain division
    // would give 0.
    constexpr std::int64_t kDay = 86400;
    // Floor division keeps days whole even for a clock set before 1970.
    return now >= 0 ? now / kDay : -((-now + kDay - 1) / kDay);
}

void Clock::SetSource(Source source) { CurrentSource() = source ? std::move(source) : Source(SystemNow); }

FakeClock::FakeClock(std::int64_t seconds) : now_(seconds) {
    // The source holds a pointer to this object, so the destructor has to put the system clock
    // back.
    Clock::SetSource([this] { return now_; });
}

FakeClock::~FakeClock() { Clock::SetSource({}); }
