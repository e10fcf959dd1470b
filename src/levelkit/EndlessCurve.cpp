#include "levelkit/EndlessCurve.h"

#include <algorithm>
#include <cstdint>

namespace EndlessCurve {
namespace {

constexpr std::int64_t kHalfWay = 250;  // levels past the first generated one at which g = 1/2
constexpr std::int64_t kScale = 1000000;

// From `from` toward `to` by g (in millionths), rounded down.
int Toward(int from, int to, std::int64_t g) {
    return from + static_cast<int>((static_cast<std::int64_t>(to - from) * g) / kScale);
}

// Integer square root, rounded down.
int Isqrt(std::int64_t v) {
    std::int64_t r = 0;
    for (std::int64_t bit = std::int64_t{1} << 30; bit > 0; bit >>= 1) {
        if ((r + bit) * (r + bit) <= v) r += bit;
    }
    return static_cast<int>(r);
}

}  // namespace

std::uint32_t Hash(int n, std::uint32_t salt) {
    std::uint64_t x = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) << 32) | salt;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((x ^ (x >> 31)) >> 16);
}

EndlessStep At(int n) {
    const std::int64_t k = std::max(0, n - kFirstLevel);
    const std::int64_t g = k * kScale / (k + kHalfWay);
    EndlessStep s;
    s.rest = n % 10 == 9;
    const int curveCars = Toward(90, kMostCars, g);
    // A cycle of ten that sums to nothing, so the variation never bends a band's mean.
    constexpr int kJitter[10] = {0, -4, 3, -2, 5, -5, 2, -3, 4, 0};
    const int jitter = kJitter[n % 10];
    s.cars = std::clamp(curveCars * (100 + jitter) / 100, 10, kMostCars);
    s.targetDepth = Toward(5, 13, g);
    s.trapPermille = Toward(620, 840, g);
    if (s.rest) {
        s.cars = s.cars * 6 / 10;
        s.targetDepth = std::max(2, s.targetDepth - 2);
        s.trapPermille -= 100;
    }
    s.longPermille = Toward(120, 260, g);
    s.obstaclePermille = Toward(8, 20, g);
    s.movingPermille = Toward(200, 500, g);

    // A portrait lot of width about 0.62 of its height, a multiple of three cells wide (the cars' width),
    // covered by cars to the curve's share; a car covers 18.1 cells on average.
    const int coverPermille = Toward(420, 540, g);
    const std::int64_t area = static_cast<std::int64_t>(s.cars) * 18100 / coverPermille;
    const int width = 3 * ((Isqrt(area * 62 / 100) + 1) / 3);
    s.width = std::clamp(width, 9, kWidestLot);
    s.height = std::clamp(static_cast<int>((area + s.width - 1) / s.width), 12, kLongestLot);
    return s;
}

}  // namespace EndlessCurve
