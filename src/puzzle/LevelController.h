#pragma once
// The level on the table: creates the environment once, lays levels into it with or without the animated
// start, counts cars out, ends, replays and hides levels. One component in the game scene; its state is
// static and reset when the component is created, and its routines run on `instance`.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class EnvironmentController;
class Level;
class MovableController;
class Transform;

class LevelController : public Behaviour {
public:
    static WeakRef<LevelController> instance;
    static bool isFinish;
    static EnvironmentController* Environment;
    static const Level* CurrentLevel;

    static bool IsFinish() { return isFinish; }

    static void Init();
    static void InitLevelWithLogo(const Level& level);
    static void InitLevel(const Level& level);
    static void InitLevelWithTransition(int levelId);
    static void DestroyLevel();
    static void MovableFinished(MovableController* movable);
    static void FinishLevel();
    static void ReplayLevel();
    static void HideEnvironment();
    static void ResetEnvironment();
    static Vector3 GetFinishPosition(const Transform* road);
    // Whether `current` must wait on its road for another leaving car.
    static bool IsOtherFinishingMovableClose(const MovableController* current);

    // The lot size of the level on the table, (0, 0) without one.
    static Vector2 CurrentLevelSize();
    static void ResetState();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Routine WinPanelRoutine(int coins);
    static Routine SameLevelReplayRoutine();
    static Routine RunRestartRoutine();
    static Routine HideRoutine(float delay);
};
