/*
 * Turns pointer positions and assigned numbers into one constrained value and shows it through
 * anchors. Set constrains, stores and redraws; value(float) adds the event on top. SetRange and
 * wholeNumbers pass the current value through it again, so they notify too when the new rule moves
 * it.
 */
#include "engine/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    value(value_);
}

void Slider::wholeNumbers(bool value) {
    wholeNumbers_ = value;
    this->value(value_);
}

float Slider::Constrain(float v) const {
    // NaN would pass through std::clamp unchanged. Infinities end at the minimum too, even the
    // positive one.
    if (!std::isfinite(v)) v = minValue_;
    v = std::clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? std::nearbyint(v) : v;
}

bool Slider::Set(float v) {
    const float constrained = Constrain(v);
    const bool changed = constrained != value_;
    value_ = constrained;
    // Needed even when the value stays: 5 in a range of 0 to 10 sits at 0.5, in 0 to 20 at 0.25.
    UpdateVisuals();
    return changed;
}

void Slider::value(float v) {
    if (Set(v)) onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::normalizedValue(float fraction) {
    value(minValue_ + (maxValue_ - minValue_) * Math::Clamp01(fraction));
}

void Slider::fillRect(RectTransform* rect) {
    fillRect_ = WeakRef<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::handleRect(RectTransform* rect) {
    handleRect_ = WeakRef<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::SetFromPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    auto* rect = gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screenPoint, local)) return;
    const Rect r = rect->rect();
    // With r.x = -100 and a width of 200, local.x = 50 gives 0.75. A pointer past an edge is
    // clamped to that end.
    if (r.width > 0.0f) normalizedValue((local.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        fill->SetAnchors({0.0f, fill->anchorMin().y}, {n, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect_.get()) {
        handle->SetAnchors({n, handle->anchorMin().y}, {n, handle->anchorMax().y});
    }
}
