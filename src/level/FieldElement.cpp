/*
 * Computes an element's footprint in two forms: rectangles in editor units, scaled by the cell
 * size, and the list of grid cells it covers when turned. The offsets shrink the drawn rectangle
 * only; the cells depend on size, anchor and angle alone.
 */
#include "level/FieldElement.h"

#include <algorithm>

#include "engine/core/Log.h"

float FieldElement::GetWidth(float cellSize) const {
    // The offset comes off both sides: 3 cells of 20 units with an offset of 2 give 56.
    return static_cast<float>(size.x) * cellSize - 2.0f * horizontalOffset;
}

float FieldElement::GetHeight(float cellSize) const {
    return static_cast<float>(size.y) * cellSize - 2.0f * verticalOffset;
}

FieldRect FieldElement::GetFullRect(float startX, float startY, float cellSize) const {
    return {startX, startY, static_cast<float>(size.x) * cellSize, static_cast<float>(size.y) * cellSize};
}

FieldRect FieldElement::GetRect(float startX, float startY, float cellSize) const {
    return {startX + horizontalOffset, startY + verticalOffset, GetWidth(cellSize), GetHeight(cellSize)};
}

Vector2 FieldElement::GetOffset(float cellSize, int angle) const {
    switch (angle) {
        case 0:
            return {0.0f, 0.0f};
        case 90:
            return {cellSize, 0.0f};
        case 180:
            return {cellSize, cellSize};
        case 270:
            return {0.0f, cellSize};
        default:
            Log::Error("Incorect angle in GetOffset");
            return {0.0f, 0.0f};
    }
}

// The anchor cell stays fixed and the footprint turns around it. Size 3x5 at (10, 4) covers
// columns 10 to 12 and rows 4 to 8 at angle 0; at 90 the length runs toward lower columns, giving
// columns 10 down to 6 and rows 4 to 6.
std::vector<Vector2Int> FieldElement::GetGridCells(Vector2 currentPosition, int angle) const {
    // Bad angles leave here, which is why the default case in the loop below can stand for 270.
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) {
        Log::Error("Incorect angle in GetGridCells");
        return {};
    }
    // static_cast truncates toward zero, which is how the anchor of a fractional position is taken.
    const int x = static_cast<int>(currentPosition.x);
    const int y = static_cast<int>(currentPosition.y);
    std::vector<Vector2Int> cells;
    // Clamping each side keeps a negative size from becoming a huge unsigned count; the loops then
    // add no cells either.
    cells.reserve(static_cast<size_t>(std::max(0, size.x) * std::max(0, size.y)));
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            switch (angle) {
                case 0:
                    cells.emplace_back(x + i, y + j);
                    break;
                case 90:
                    cells.emplace_back(x - j, y + i);
                    break;
                case 180:
                    cells.emplace_back(x - i, y - j);
                    break;
                default:
                    cells.emplace_back(x + j, y - i);
                    break;
            }
        }
    }
    return cells;
}
