#pragma once
// Base of the controls a pointer operates (buttons, sliders, input fields). A control responds only while it
// is interactable: its own switch on, the component enabled and every canvas group above allowing
// interaction. Its look is a tint on its target graphic (by default the graphic on its own object): normal,
// pressed while a pointer holds it down, disabled while not interactable; the graphic's own colour is never
// touched.

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Graphic;

struct ColorBlock {
    Color normal{1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void interactable(bool value);
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* graphic);
    ColorBlock colors() const { return colors_; }
    void colors(ColorBlock value);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    // Canvas groups above may change at any time; the tint follows once a frame.
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    ColorBlock colors_;
    WeakRef<Graphic> target_;
    bool targetSet_ = false;
};
