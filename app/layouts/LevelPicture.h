#pragma once
// The picture of a level on its challenge cell, drawn from the level record: the lot seen from above, every
// obstacle as a block and every car in its own colour with its windscreen toward its nose, so a player can
// tell levels apart. A level that cannot be drawn (no cars, a lot too large for the picture, records that do
// not fit the grid) gets the plain picture: an empty lot with a question mark.

#include "art/PixelImage.h"

class Level;

namespace LevelPicture {

inline constexpr int kSize = 160;
// The largest lot side, in cells, that still gets a pixel per cell.
inline constexpr int kMaxCells = kSize - 8;

PixelImage Draw(const Level& level);
PixelImage Plain();

}  // namespace LevelPicture
