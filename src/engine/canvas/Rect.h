#pragma once
// An axis-aligned rectangle: its minimum corner and its size (y up, like every canvas space).

#include "engine/core/Math.h"

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so two touching rectangles both claim the shared edge.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};
