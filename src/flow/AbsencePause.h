#pragma once
// Holds the level's countdown while the player is away from the game (the page hidden or without the
// focus, the desktop window without the focus; AppFocus) and lets it run again on return, unless it runs
// already, the player has left the level or the level is over.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class AbsencePause final : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool present);

    Event<bool>::Id listening = 0;
    bool held = false;
};
