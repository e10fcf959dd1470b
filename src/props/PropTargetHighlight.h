#pragma once
// While a shorten or transparent use waits for its tap, the cars it can act on glow softly: long parked cars
// for shorten, every parked car for transparent. Once the use is spent (or when no use waits) they go back to
// their own look.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class MovableController;

class PropTargetHighlight : public Behaviour {
public:
    static constexpr float kPulsesPerSecond = 1.5f;
    static constexpr float kMaxBrightness = 1.7f;

    // True when an armed prop would act on this car if it were tapped now.
    static bool IsTarget(const MovableController& car);

protected:
    void Update() override;

private:
    std::vector<WeakRef<MovableController>> lit_;
    bool wasArmed_ = false;
    float armedAt_ = 0.0f;
};
