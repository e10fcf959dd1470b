#include "progression/TutorialController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "flow/ScreenSignals.h"
#include "puzzle/LevelObjectsSpawner.h"

WeakRef<TutorialController> TutorialController::instance;
std::vector<TutorialController::Step> TutorialController::steps;
const TutorialInfo* TutorialController::tutorial = nullptr;
bool TutorialController::Active = false;
int TutorialController::CurrentStepId = 0;

const TutorialInfo* TutorialDatabase::GetTutorial(const Level& level) const {
    for (const TutorialInfo& info : tutorials)
        if (info.level == &level) return &info;
    return nullptr;
}

void TutorialController::Awake() {
    ResetState();
    instance = this;
}

void TutorialController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TutorialController::ResetState() {
    instance = nullptr;
    steps.clear();
    tutorial = nullptr;
    Active = false;
    CurrentStepId = 0;
}

void TutorialController::Init(const Level& level) {
    tutorial = instance ? instance->database.GetTutorial(level) : nullptr;
    steps.clear();
    if (tutorial) {
        for (const TutorialInfo::TutorialStep& entry : tutorial->steps) {
            if (entry.carId < 0 || entry.carId >= LevelObjectsSpawner::MovablesCount()) {
                Log::Warning("TutorialController: step car " + std::to_string(entry.carId) +
                             " is not on the table");
                continue;
            }
            steps.push_back({LevelObjectsSpawner::GetCar(entry.carId), entry.direction});
        }
    }
    Active = !steps.empty();
    if (!Active) {
        tutorial = nullptr;
        LevelObjectsSpawner::ResetInteractables();
        return;
    }
    CurrentStepId = 0;
    LevelObjectsSpawner::SetInteractables(steps.front().car);
    ScreenSignals::replayButtonVisibility.Invoke(false);
    ScreenSignals::skipButtonVisibility.Invoke(false);
}

SwipeDirection TutorialController::DirectionOf(Vector2 v) {
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
    return v.y > 0.0f ? SwipeDirection::Down : SwipeDirection::Top;
}

bool TutorialController::Approve(Vector2 v) {
    if (!Active || CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) return false;
    return DirectionOf(v) == steps[static_cast<std::size_t>(CurrentStepId)].direction;
}

void TutorialController::NextStep() {
    if (!Active) return;
    CurrentStepId += 1;
    if (CurrentStepId < static_cast<int>(steps.size())) {
        LevelObjectsSpawner::SetInteractables(steps[static_cast<std::size_t>(CurrentStepId)].car);
        return;
    }
    CurrentStepId = -1;
    Active = false;
    LevelObjectsSpawner::ResetInteractables();
}
