/*
 * Finds the rectangle and canvas a graphic belongs to and gives the default hit test, the whole
 * rectangle.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

RectTransform& Graphic::rectTransform() {
    // The weak reference empties if the component is destroyed, and the lookup then runs again.
    if (RectTransform* cached = rect_.get()) return *cached;
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) rect = gameObject().AddComponent<RectTransform>();
    rect_ = WeakRef<RectTransform>(rect);
    return *rect;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(Vector2 localPoint) { return rectTransform().rect().Contains(localPoint); }
