#pragma once
// While a shorten or transparent use waits for its tap, the cars it can act on glow softly (long parked cars
// for shorten, every parked car for transparent) and the hint (scene data, optional) says what to tap. Once
// the use is spent (or when no use waits) the cars go back to their own look and the hint goes.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class GameObject;
class MovableController;
class Text;

class PropTargetHighlight : public Behaviour {
public:
    static constexpr float kPulsesPerSecond = 1.5f;
    static constexpr float kMaxBrightness = 1.7f;
    static constexpr const char* kShortenHint = "点击一辆长车，把它缩短";
    static constexpr const char* kHyalineHint = "点击一辆车，让它变透明";

    // The hint's plate (shown while a use waits) and its text.
    GameObject* hint = nullptr;
    Text* hintText = nullptr;

    // True when an armed prop would act on this car if it were tapped now.
    static bool IsTarget(const MovableController& car);

protected:
    void Update() override;

private:
    void ShowHint(bool armed);

    std::vector<WeakRef<MovableController>> lit_;
    bool wasArmed_ = false;
    float armedAt_ = 0.0f;
};
