#pragma once
// The bot's way in, as a new player's: on the first scene it ticks the agreement's read box, taps agree and
// waits for the game scene's loading screen to finish; from the home screen it starts the main run with the
// play button. A game scene built on its own (no agreement on the screen) is already past the first step.

#include <functional>
#include <string>

#include "engine/core/Math.h"

class BotFirstScene {
public:
    // One frame (false once the run's frame budget is spent); a tap at a screen point, frames included.
    using Step = std::function<bool()>;
    using Tap = std::function<bool(Vector2)>;

    BotFirstScene(Step step, Tap tap) : step_(std::move(step)), tap_(std::move(tap)) {}

    // Through the agreement and the loading screen; false with `failure` set when it got stuck.
    bool PassAgreement(std::string& failure);
    // The home screen's play button; false (with failure) when it is not on the screen.
    bool PressPlay(std::string& failure);

private:
    bool TapObject(const char* name, std::string& failure);
    Step step_;
    Tap tap_;
};
