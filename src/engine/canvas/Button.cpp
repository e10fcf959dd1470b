/*
 * Sends clicks and submits through one shared interactable check.
 */
#include "engine/canvas/Button.h"

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick_.Invoke();
}
