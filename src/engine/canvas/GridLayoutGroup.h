#pragma once
// Lays children out in cells of one size, row by row from the top-left, with spacing between cells. The block
// of cells is aligned inside the padded area by childAlignment. With a fixed column count the rows have that
// many cells; otherwise as many as fit the width (at least one).

#include "engine/canvas/LayoutGroup.h"

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize() const { return cellSize_; }
    void cellSize(Vector2 value) { Set(cellSize_, value); }
    Vector2 spacing() const { return spacing_; }
    void spacing(Vector2 value) { Set(spacing_, value); }
    // 0: as many columns as fit.
    int fixedColumnCount() const { return fixedColumnCount_; }
    void fixedColumnCount(int value) { Set(fixedColumnCount_, value < 0 ? 0 : value); }

    void ApplyLayout() override;

private:
    int ColumnCount(float width) const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    int fixedColumnCount_ = 0;
};
