#pragma once
// Wall-clock UTC time behind an injectable source, so tests can say "the game was closed for 1000 s".

#include <cstdint>
#include <functional>

class Clock {
public:
    using Source = std::function<std::int64_t()>;

    // Seconds since 1970-01-01 00:00 UTC.
    static std::int64_t UtcNowSeconds();
    // Whole days since 1970-01-01 00:00 UTC; a new day starts at 00:00 UTC.
    static std::int64_t DayNumber();

    // Replaces the source (tests); an empty source restores the system clock.
    static void SetSource(Source source);
    // The clock reads `seconds` now and runs on from there with the system's steady clock (a scripted run set
    // on another day).
    static void RunFrom(std::int64_t seconds);
};

// Pins the clock to a settable value while it lives.
class FakeClock {
public:
    explicit FakeClock(std::int64_t seconds);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Set(std::int64_t seconds) { now_ = seconds; }
    void Advance(std::int64_t seconds) { now_ += seconds; }

private:
    std::int64_t now_;
};
