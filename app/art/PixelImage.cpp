/*
 * Converts between 0..1 float colours and stored bytes, with reads and writes sharing one offset
 * rule and no bounds check.
 */
#include "art/PixelImage.h"

#include <cmath>

namespace {

// Clamping comes first so out-of-range colours cannot wrap; 0.5 scales to 127.5 and rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); }

}  // namespace

PixelImage::PixelImage(int w, int h, Color fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgba(static_cast<std::size_t>(width) * height * 4) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Set(x, y, fill);
}

Color PixelImage::At(int x, int y) const {
    const std::size_t o = Offset(x, y);
    return Color(rgba[o] / 255.0f, rgba[o + 1] / 255.0f, rgba[o + 2] / 255.0f, rgba[o + 3] / 255.0f);
}

void PixelImage::Set(int x, int y, Color c) {
    const std::size_t o = Offset(x, y);
    rgba[o] = ToByte(c.x);
    rgba[o + 1] = ToByte(c.y);
    rgba[o + 2] = ToByte(c.z);
    rgba[o + 3] = ToByte(c.w);
}
