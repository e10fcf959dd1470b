#pragma once
// Tweens of UI values, on the tween library: the same settings (ease, delay, completion, update type) and the
// same life rules (bound to the component, gone with it).
//
//   UITween::Fade(*image, 0.0f, 0.5f).OnComplete([] { ... });
//   UITween::AnchorPos(*frame, {0, 75}, 0.5f).SetEase(Ease::QuadOut);

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class CanvasGroup;
class Graphic;
class RectTransform;

class UITween {
public:
    // The graphic's alpha (its colour's alpha; red, green and blue stay).
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween ToColor(Graphic& graphic, Color to, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
};
