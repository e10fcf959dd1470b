#pragma once
// The five props by index, the order of a level's prop groups; texts and analytics name a prop by its id,
// the index + 1.

namespace PropIndex {
inline constexpr int kAddSteps = 0;
inline constexpr int kRemoveCar = 1;
inline constexpr int kAddTime = 2;
inline constexpr int kShortenCar = 3;
inline constexpr int kHyalineCar = 4;
}  // namespace PropIndex
