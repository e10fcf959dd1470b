#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

RectTransform& Graphic::rectTransform() {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) return *rect;
    return *gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(Vector2 localPoint) { return rectTransform().rect().Contains(localPoint); }
