#pragma once
// Base of components that place their children: the canvas's layout pass calls ApplyLayout on every enabled
// group, parents before children, and then places the children as their RectTransforms say. Only active
// children with a RectTransform take part, in child order.

#include <vector>

#include "engine/canvas/Alignment.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayoutVersion.h"
#include "engine/core/Math.h"

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Behaviour {
public:
    static constexpr ComponentKind kKind = ComponentKind::LayoutGroup;
    using KindOwner = LayoutGroup;

    Padding padding() const { return padding_; }
    void padding(Padding value) { Set(padding_, value); }
    Alignment childAlignment() const { return childAlignment_; }
    void childAlignment(Alignment value) { Set(childAlignment_, value); }

    virtual void ApplyLayout() = 0;

protected:
    LayoutGroup() { MarkKind(kKind); }
    // Setters of the group's settings go through here: a new setting is a layout change.
    template <typename T>
    static void Set(T& field, T value) {
        field = value;
        LayoutVersion::Bump();
    }
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's top-left corner at a point measured from the group's top-left corner (x right, y down),
    // with the given size, pinning the child's anchors to the group's top-left corner.
    static void PlaceChild(RectTransform& child, Vector2 fromTopLeft, Vector2 size);
    // The space left for content once the padding is taken off.
    Vector2 ContentSize() const;

private:
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
};
