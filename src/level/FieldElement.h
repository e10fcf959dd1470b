#pragma once
// Grid footprint of an element definition: how many cells it covers and how the editor draws it. Width runs
// across the element (x), length along it (y), in cells.

#include <vector>

#include "engine/core/Math.h"

// An axis-aligned rectangle in editor units: top-left corner and extent.
struct FieldRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const FieldRect&) const = default;
};

struct FieldElement {
    float horizontalOffset = 0.0f;
    float verticalOffset = 0.0f;
    Vector2Int size{1, 1};

    float GetWidth(float cellSize) const;
    float GetHeight(float cellSize) const;
    FieldRect GetFullRect(float startX, float startY, float cellSize) const;
    FieldRect GetRect(float startX, float startY, float cellSize) const;
    // Corner shift of a turned element in the editor's grid; logs "Incorect angle in GetOffset" for an angle
    // other than 0, 90, 180 or 270 and gives (0, 0).
    Vector2 GetOffset(float cellSize, int angle) const;
    // Grid cells (column, row) of the element anchored at currentPosition, width outer and length inner; logs
    // "Incorect angle in GetGridCells" for an angle other than 0, 90, 180 or 270 and gives no cells.
    std::vector<Vector2Int> GetGridCells(Vector2 currentPosition, int angle) const;
};
