#pragma once
// A CPU-made image uploaded as a texture: linear filtering and clamped edges for sprites and palettes (their
// slots and edges stay their own colour); mipmapped and repeating for patterns tiled over a surface.

#include <memory>

#include "art/PixelImage.h"

class Texture;

std::shared_ptr<Texture> ToTexture(const PixelImage& image, bool repeat = false);
