#pragma once
// Lends the generated challenge levels a slice of every frame: a few car placements, about a millisecond on
// a desktop, so the levels the player can reach are ready before they are asked for and no frame waits for
// a whole level.

#include "engine/core/Behaviour.h"

class ChallengeLevelMaker : public Behaviour {
public:
    static constexpr int kCarsPerFrame = 24;

protected:
    void Update() override;
};
