#pragma once
// How hard challenge level n is, for the levels past the authored list: made from n alone, in integers, so
// every platform derives the same settings.
//
// The curve: with k = n - kFirstLevel and g = k / (k + 250) (0 at the first generated level, 0.5 at k = 250,
// 0.89 at k = 2000, never 1), every measure moves from its start toward its cap as g grows:
//   cars             90 -> 170       (the largest authored level; a lot of 57 x 97 cells at most)
//   car cover        42 % -> 54 %    of the lot's cells
//   blocking depth   5 -> 13
//   trap first moves 62 % -> 84 %    (first moves that only bump)
//   long cars        12 % -> 26 %
//   obstacles        0.8 % -> 2 %    of the cells, and of them 20 % -> 50 % move
// These are what the generator is asked for. What it makes (`levelgen endless 26 2000 DIR` prints the table by
// band of fifty levels): cars, long cars and obstacles follow the ask; the blocking depth follows it to about
// 8 at level 300 and stays there, the most a full lot of this size holds without partial moves; trap first
// moves are 82 % to 84 % throughout, as many as a lot this full has whatever is asked.
// Each level varies by up to 5 % in cars around the curve (a cycle of ten that sums to nothing), and every
// tenth level (n ending in 9) is a rest: 60 % of the cars, two rounds less depth, ten points fewer traps.

#include <cstdint>

struct EndlessStep {
    int cars = 0;
    int width = 0;
    int height = 0;
    int targetDepth = 0;
    int trapPermille = 0;
    int longPermille = 0;
    int obstaclePermille = 0;  // per mille of the lot's cells
    int movingPermille = 0;    // per mille of the obstacles
    bool rest = false;
};

namespace EndlessCurve {

inline constexpr int kFirstLevel = 26;
inline constexpr int kMostCars = 170;
inline constexpr int kWidestLot = 57;
inline constexpr int kLongestLot = 97;

// The settings of challenge level n (n >= kFirstLevel; smaller n give the first generated level's).
EndlessStep At(int n);

// A well-mixed 32-bit value of n and a salt: the per-level variation and the seeds.
std::uint32_t Hash(int n, std::uint32_t salt);

}  // namespace EndlessCurve
