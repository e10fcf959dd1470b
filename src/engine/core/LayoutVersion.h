#pragma once
// A count of the changes a UI layout can depend on, so that a canvas lays its tree out again only after one
// (a hit test then costs the walk over its targets, not a layout pass). Counted here: the hierarchy (objects
// made, destroyed, re-parented or re-ordered), activation, components added, removed, enabled or disabled,
// and the pose of objects that carry a RectTransform; the canvas layer counts its own settings (rectangles,
// layout groups, the scaler). The count only grows, so a stamp a canvas took is never matched again once
// anything changed.

#include <cstdint>

class LayoutVersion {
public:
    static std::uint64_t current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};
