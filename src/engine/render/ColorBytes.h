#pragma once
// A 0..1 channel as a byte, for vertex colours and pixels. NaN and anything below zero give 0.

#include <cmath>
#include <cstdint>

inline std::uint8_t UnitToByte(float v) {
    if (!(v > 0.0f)) return 0;
    return v >= 1.0f ? 255 : static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
