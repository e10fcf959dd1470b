// The wall clock's sources: a clock run from a given moment reads that moment and goes on with real time, its
// day number follows, and an empty source brings the system clock back.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"

TEST(Clock, RunFromAMomentReadsItThenRunsOnAndTheSystemClockComesBack) {
    const std::int64_t system = Clock::UtcNowSeconds();
    constexpr std::int64_t kMoment = 20810 * 86400 + 86399;  // the last second of 2026-12-23
    Clock::RunFrom(kMoment);
    EXPECT_EQ(Clock::UtcNowSeconds(), kMoment);
    EXPECT_EQ(Clock::DayNumber(), 20810);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_GE(Clock::UtcNowSeconds(), kMoment + 1);
    EXPECT_EQ(Clock::DayNumber(), 20811) << "the next second is the next day";
    Clock::SetSource({});
    EXPECT_GE(Clock::UtcNowSeconds(), system);
    EXPECT_LT(Clock::UtcNowSeconds(), system + 60);
}
