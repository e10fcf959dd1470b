/*
 * Places children in two passes: the first collects sizes and the total height, which the
 * alignment needs before the first child can be placed, and the second walks downward from the
 * top.
 */
#include "engine/canvas/VerticalLayoutGroup.h"

#include "engine/canvas/RectTransform.h"

void VerticalLayoutGroup::ApplyLayout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const Vector2 area = ContentSize();
    std::vector<Vector2> sizes;
    float stack = spacing_ * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        const Vector2 own = child->rect().size();
        sizes.emplace_back(childControlWidth_ ? area.x : own.x, own.y);
        stack += own.y;
    }
    // The fraction counts from the bottom but y from the top: 40 spare and fraction 1 adds
    // nothing, 0 adds 40.
    float y = padding().top + (area.y - stack) * (1.0f - VerticalFraction(childAlignment()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float x = padding().left + (area.x - sizes[i].x) * HorizontalFraction(childAlignment());
        PlaceChild(*children[i], {x, y}, sizes[i]);
        y += sizes[i].y + spacing_;
    }
}
