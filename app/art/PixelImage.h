#pragma once
// An RGBA8 image made on the CPU (sprites, palettes, patterns). Rows run bottom to top, as textures are
// uploaded and as screen coordinates run (origin at the bottom-left); alpha is straight, not premultiplied.
// Fully transparent pixels keep the colour of the shape beside them: filtering shows no dark fringe.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, row y = 0 first

    PixelImage() = default;
    PixelImage(int w, int h, Color fill = Color(0, 0, 0, 0));

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixel (x, y) as 0..1 colour; coordinates must be inside the image.
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    std::uint8_t AlphaAt(int x, int y) const { return rgba[Offset(x, y) + 3]; }

private:
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
};
