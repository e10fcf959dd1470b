#pragma once
// The one seeded generator of the game. Everything random draws from it, so a seed fixes a whole run.

#include <cstdint>
#include <random>

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();

private:
    static std::mt19937& Engine();
};
