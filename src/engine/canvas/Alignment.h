#pragma once
// Where content sits inside a rectangle: text in its label, children in a layout group.

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 1 for upper, 0.5 for middle, 0 for lower (y up).
inline float VerticalFraction(Alignment a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
