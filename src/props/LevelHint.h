#pragma once
// The hint: bought with a rewarded video, the solver is run on the board as it stands (cars already moved,
// props already used; a moving obstacle counts as blocking, as in every proof) and the first move of its
// plan is shown: that car glows and an arrow over it points the way to drag it, until the player moves a
// car. A board from which no plan exists gets the toast kNoSolution instead of a wrong car.
//
// The solve waits for a board at rest (no car driving or bumping) and runs in the frame after the video: the
// largest shipped level solves in well under a millisecond (bench `BM_Hint`).

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Button;
class GameObject;
class MovableController;

class LevelHint : public Behaviour {
public:
    static constexpr const char* kNoSolution = "当前局面无解，请重玩";
    static constexpr float kPulsesPerSecond = 1.5f;
    static constexpr float kMaxBrightness = 1.8f;

    Button* button = nullptr;  // set by the scene
    // Builds the arrow shown over the hinted car, pointing along +x (set by the scene).
    std::function<GameObject*()> makeArrow;

    // The hint button: a rewarded video, then the hint.
    void HintButton();
    // What the video buys: the hint is worked out once the board is at rest.
    void GiveHint();

    // The car shown and the world direction to drag it, while a hint is shown.
    MovableController* HintedCar() const;
    Vector3 HintedDirection() const { return direction_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
    void Clear();
    void PlaceArrow();

    bool pending_ = false;
    WeakRef<MovableController> car_;
    Vector3 direction_{0.0f};
    int stepsAtShow_ = 0;
    float shownAt_ = 0.0f;
    WeakRef<GameObject> arrow_;
};
