#pragma once
// The swipe tutorial of levels that have an entry in the tutorial database: each step names a car (its index
// in the spawner's list) and a swipe direction, and only that car takes input until the step is swiped.
// It looks the level up in the tutorial database, holds the steps, judges each swipe's direction and keeps
// every other car grey. A pointer on the tutorial canvas shows each step's swipe along its car, over and over,
// and fades out when the step is swiped.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;
class Image;
class Level;
class MovableController;
class RectTransform;

enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };

struct TutorialInfo {
    struct TutorialStep {
        int carId = 0;
        SwipeDirection direction = SwipeDirection::Left;
    };
    const Level* level = nullptr;
    std::vector<TutorialStep> steps;
};

struct TutorialDatabase {
    std::vector<TutorialInfo> tutorials;
    // The first entry for that level record, or null.
    const TutorialInfo* GetTutorial(const Level& level) const;
};

class TutorialController : public Behaviour {
public:
    struct Step {
        MovableController* car = nullptr;
        SwipeDirection direction = SwipeDirection::Left;
    };

    TutorialDatabase database;
    // Set by the scene: the canvas shown while a swipe tutorial runs, its rectangle and the pointer on it.
    GameObject* tutorialCanvas = nullptr;
    RectTransform* tutorialCanvasRect = nullptr;
    Image* pointerImage = nullptr;

    static WeakRef<TutorialController> instance;
    static std::vector<Step> steps;
    static const TutorialInfo* tutorial;
    static bool Active;
    static int CurrentStepId;

    static void Init(const Level& level);
    // v = press position minus pointer position: whether the swipe matches the current step.
    static bool Approve(Vector2 v);
    static SwipeDirection DirectionOf(Vector2 v);
    static void NextStep();

    static void ResetState();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCanvas(bool value);
    void StartPointer();
    void StopPointer();
    Routine PointerLoop(Step step);

    RoutineHandle pointerCase;
};
