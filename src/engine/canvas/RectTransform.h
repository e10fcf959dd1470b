#pragma once
// Placement of a UI object inside its parent's rectangle, on top of the object's ordinary Transform.
//
// The anchors are fractions of the parent's rectangle (min and max; equal anchors pin a point, different ones
// stretch); the pivot is the fraction of this rectangle that sits at the anchor point plus anchoredPosition;
// sizeDelta is the size beyond the span of the anchors. From these and the parent's rectangle the object's
// local position (x, y) is derived and written into its Transform, so rotation, scale and the world matrix of
// UI objects are the Transform's own and tweens of scale act on UI like on anything else. A RectTransform
// whose parent has none (a canvas root) keeps its Transform as it is and is simply sizeDelta big.

#include <array>
#include <string>

#include "engine/canvas/Rect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Transform;

class RectTransform final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    using KindOwner = RectTransform;
    RectTransform() { MarkKind(kKind); }

    // A new UI object (a GameObject carrying a RectTransform) under parent, or a root of the active scene.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 value);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to the anchors: the margins of a stretched object.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void offsetMin(Vector2 value);
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }
    void offsetMax(Vector2 value);

    // This object's rectangle in its own local space (the pivot is the origin).
    Rect rect() const;
    RectTransform* parentRect() const;

    // Writes the derived local position into the Transform (only when it changed). The setters do this at
    // once; the canvas does it for its whole tree each frame, because a parent's size can change under a
    // child.
    void ApplyPlacement();
    // Corners in world space, counter-clockwise from the bottom-left. The placements of this object and its
    // ancestors are brought up to date first. For a screen-space canvas, world space is screen pixels.
    std::array<Vector3, 4> GetWorldCorners();
    // The point of this object's plane under a screen pixel, in its rect space, for objects of a screen-space
    // canvas (seen straight along -z). False when the plane is seen edge-on.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local);
    bool ContainsScreenPoint(Vector2 screenPoint);
    // The same with the placements as they stand (current after the canvas's layout pass).
    bool ScreenPointToLocalAsPlaced(Vector2 screenPoint, Vector2& local) const;

private:
    // Every setter ends here: the object is placed at once, and a new value counts as a layout change.
    void Changed(bool valueChanged);
    static bool Assign(Vector2& field, Vector2 value);
    void ApplyChain();

    // The parent's RectTransform as last found, with the parent it belongs to: the parent chain is walked for
    // every rectangle of every frame, and a component search there is the layout pass's main cost.
    mutable const Transform* cachedParent_ = nullptr;
    mutable WeakRef<RectTransform> cachedParentRect_;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};
