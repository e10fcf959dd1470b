/*
 * Derives the tint of a target graphic from the pressed flag and the interactable state. The
 * setters and pointer handlers change their state first and then call ApplyTint, which works the
 * colour out afresh.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"

void Selectable::interactable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Interactable(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    return targetSet_ ? target_.get() : gameObject().GetComponent<Graphic>();
}

void Selectable::targetGraphic(Graphic* graphic) {
    // ApplyTint reaches only the current target, so the old graphic has to go back to white here
    // or it would keep its last tint.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->tint(Color(1.0f));
    target_ = WeakRef<Graphic>(graphic);
    // From here on a null target means no graphic at all, not the one on the object itself.
    targetSet_ = true;
    ApplyTint();
}

void Selectable::colors(ColorBlock value) {
    colors_ = value;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->tint(colors_.normal);
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->tint(isActiveAndEnabled() ? colors_.disabled : colors_.normal);
    else
        g->tint(pressed_ ? colors_.pressed : colors_.normal);
}
