#include "art/PixelImage.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds half up, as lround does for these values, without the library call: sprites made in code set every
// pixel through here.
std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

PixelImage::PixelImage(int w, int h, Color fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgba(static_cast<std::size_t>(width) * height * 4) {
    const std::uint8_t texel[4] = {ToByte(fill.x), ToByte(fill.y), ToByte(fill.z), ToByte(fill.w)};
    if (texel[0] == 0 && texel[1] == 0 && texel[2] == 0 && texel[3] == 0) return;
    for (std::size_t o = 0; o < rgba.size(); o += 4) std::copy(texel, texel + 4, rgba.begin() + o);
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
