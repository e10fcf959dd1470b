#pragma once
// The shop ids of the skin products (the stored skin choice is one of them): the shop's cells are laid out by
// them, the skin catalogue gives each its templates and price.

namespace SkinIds {

inline constexpr int kClassicCars = 1;
inline constexpr int kRetroCars = 2;
inline constexpr int kDayEnvironment = 11;
inline constexpr int kDuskEnvironment = 12;

}  // namespace SkinIds
