#pragma once
// A control that runs its click handlers when a press is released over it, or when it is submitted (Enter on
// the selected button, or a world-space button hit by the game's ray). Nothing happens while it is not
// interactable, and a disabled button (enabled = false) stays visible but takes no events at all.

#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<>& onClick() { return onClick_; }

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

private:
    void Press();

    Event<> onClick_;
};
