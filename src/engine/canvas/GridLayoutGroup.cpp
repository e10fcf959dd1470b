/*
 * Turns the list of active children into a row-by-row grid. ApplyLayout settles the columns and
 * rows first, because the size of the whole block decides where its first cell starts, and then
 * places each child by its index.
 */
#include "engine/canvas/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"

int GridLayoutGroup::ColumnCount(float width) const {
    if (fixedColumnCount_ > 0) return fixedColumnCount_;
    // With width 320, cells of 100 and spacing 10, (320 + 10) / 110 gives 3 columns; the small
    // addend keeps rounding from losing an exact fit.
    const float pitch = cellSize_.x + spacing_.x;
    // Written as a negation so that NaN, like a zero pitch, ends here and not in the division.
    if (!(pitch > 0.0f)) return 1;
    // The last cell needs no spacing after it.
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / pitch + 1e-4f)));
}

void GridLayoutGroup::ApplyLayout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const Vector2 area = ContentSize();
    const int count = static_cast<int>(children.size());
    // Capped at the child count so that a single short row is aligned by the width it really
    // fills.
    const int columns = std::min(ColumnCount(area.x), count);
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vector2 block(columns * cellSize_.x + (columns - 1) * spacing_.x,
                        rows * cellSize_.y + (rows - 1) * spacing_.y);
    const Vector2 start(padding().left + (area.x - block.x) * HorizontalFraction(childAlignment()),
                        padding().top + (area.y - block.y) * (1.0f - VerticalFraction(childAlignment())));
    for (int i = 0; i < count; ++i) {
        const Vector2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        PlaceChild(*children[i], start + cell * (cellSize_ + spacing_), cellSize_);
    }
}
