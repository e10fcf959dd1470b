/*
 * Builds tweens by handing Tween::To a getter, a setter, an end value and a duration for one
 * property of the target.
 */
#include "engine/canvas/UITween.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"

Tween UITween::Fade(Graphic& graphic, float alpha, float duration) {
    // The lambdas keep this raw pointer after the call returns, so the tween must not outlive the
    // graphic; passing g first binds the two.
    Graphic* g = &graphic;
    return Tween::To<float>(
        g, [g] { return g->alpha(); }, [g](float a) { g->alpha(a); }, alpha, duration);
}

Tween UITween::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tween::To<float>(
        g, [g] { return g->alpha(); }, [g](float a) { g->alpha(a); }, alpha, duration);
}

// Drives alpha along with the other channels, so a Fade on the same graphic would compete with it.
Tween UITween::ToColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Tween::To<Color>(
        g, [g] { return g->color(); }, [g](Color c) { g->color(c); }, to, duration);
}

Tween UITween::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    return Tween::To<Vector2>(
        r, [r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->anchoredPosition(p); }, to, duration);
}
