#pragma once
// Colour helpers for the art made in code. Colours are linear-looking sRGB values in 0..1 (what the renderer
// and the sprites store), written as 0xRRGGBB literals so palettes read like a designer's swatch list.

#include <cstdint>

#include "engine/core/Math.h"

namespace ColorTools {

constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return Color(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(hex & 0xFF) / 255.0f, alpha);
}

// t = 0 gives a, 1 gives b; alpha mixes too.
inline Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

// Multiplies the colour channels (a darker or lighter tone of the same hue); alpha is kept.
inline Color Shade(Color c, float factor) {
    return Color(Math::Clamp01(c.x * factor), Math::Clamp01(c.y * factor), Math::Clamp01(c.z * factor), c.w);
}

inline Color WithAlpha(Color c, float alpha) { return Color(c.x, c.y, c.z, alpha); }

}  // namespace ColorTools
