/*
 * Gives concrete groups the pieces of a layout pass: which children take part, how much room they
 * have, and a way to place them in top-down coordinates.
 */
#include "engine/canvas/LayoutGroup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 fromTopLeft, Vector2 size) {
    const Vector2 pivot = child.pivot();
    // Equal anchors have no span, so sizeDelta below is the child's full size.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.sizeDelta(size);
    // Moves from corner to pivot and flips y: a 100 by 40 child at (10, 20) with a centred pivot
    // gets (60, -40).
    child.anchoredPosition({fromTopLeft.x + pivot.x * size.x, -(fromTopLeft.y + (1.0f - pivot.y) * size.y)});
}

Vector2 LayoutGroup::ContentSize() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const Vector2 size = rect ? rect->rect().size() : Vector2(0.0f);
    // Padding larger than the rectangle gives a negative size, which is passed on unclamped.
    return {size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
}
