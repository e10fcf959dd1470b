#pragma once
// Lends the generated challenge levels a slice of every frame: car placements a few at a time until about a
// millisecond and a half has gone (a phone's frame has some sixteen), so the levels the player can reach
// are ready before they are asked for and no frame waits for a whole level. The slice only decides when a
// level is ready, never what it holds.

#include "engine/core/Behaviour.h"

class ChallengeLevelMaker : public Behaviour {
public:
    static constexpr double kSliceMilliseconds = 1.5;
    static constexpr int kCarsPerStep = 4;
    static constexpr int kMostCarsPerFrame = 96;

protected:
    void Update() override;
};
