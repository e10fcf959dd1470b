#include "engine/core/Random.h"

std::mt19937& Random::Engine() {
    static std::mt19937 engine(20261223u);
    return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Own mapping instead of std::uniform_int_distribution: its output differs between standard libraries, and
    // the web build must replay the same seed the same way.
    const std::uint64_t span = static_cast<std::uint64_t>(maxExclusive - min);
    return min + static_cast<int>((static_cast<std::uint64_t>(Engine()()) * span) >> 32);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() { return static_cast<float>(Engine()() / 4294967295.0); }
