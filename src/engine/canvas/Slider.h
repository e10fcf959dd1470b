#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider's rectangle (left is
// the minimum). The fill rectangle stretches from the left edge to the value and the handle sits at it.

#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // The range; a reversed one is put in order.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool value);

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); onValueChanged runs when the value changed.
    void value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void normalizedValue(float fraction);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void fillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void handleRect(RectTransform* rect);

    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    float Constrain(float v) const;
    bool Set(float v);
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    WeakRef<RectTransform> fillRect_;
    WeakRef<RectTransform> handleRect_;
    Event<float> onValueChanged_;
};
