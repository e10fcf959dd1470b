/*
 * Leads the player through fixed swipes, one car at a time. Init turns the level's database entry
 * into steps and frees only the first car; Approve checks a swipe, and NextStep moves on to the
 * next car or releases them all. The progress is static, while the scene instance supplies the
 * database, canvas and pointer, so Init and NextStep test for it. Init needs the cars spawned,
 * because entries name them by index.
 */
#include "progression/TutorialController.h"

#include <cmath>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "flow/CameraController.h"
#include "flow/ScreenSignals.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

namespace {
constexpr float kPointerFade = 0.5f;
constexpr float kPointerRest = 0.5f;
constexpr float kPointerTravel = 1.5f;
constexpr float kPointerPause = 2.0f;

// Whether a screen-space way runs as the swipe does (leftwards for Left, upwards for Top, ...).
bool RunsAs(Vector2 way, SwipeDirection direction) {
    // The way runs from start to end, so its signs are the reverse of those in DirectionOf; a zero
    // on the tested axis matches nothing.
    switch (direction) {
        case SwipeDirection::Left:
            return way.x < 0.0f;
        case SwipeDirection::Right:
            return way.x > 0.0f;
        case SwipeDirection::Top:
            return way.y > 0.0f;
        case SwipeDirection::Down:
            return way.y < 0.0f;
    }
    return false;
}
}  // namespace

WeakRef<TutorialController> TutorialController::instance;
std::vector<TutorialController::Step> TutorialController::steps;
const TutorialInfo* TutorialController::tutorial = nullptr;
bool TutorialController::Active = false;
int TutorialController::CurrentStepId = 0;

const TutorialInfo* TutorialDatabase::GetTutorial(const Level& level) const {
    // Matched by address, so the level must be the very object the entry was built with; an equal
    // copy finds nothing.
    for (const TutorialInfo& info : tutorials)
        if (info.level == &level) return &info;
    return nullptr;
}

void TutorialController::Awake() {
    // ResetState clears instance too, so it has to run before the assignment.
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
            // Valid indices run from 0 to MovablesCount() - 1. A bad step is dropped and the later
            // ones move up; if none is left, the level plays without a tutorial.
            if (entry.carId < 0 || entry.carId >= LevelObjectsSpawner::MovablesCount()) {
                Log::Warning("TutorialController: step car " + std::to_string(entry.carId) +
                             " is not on the table");
                continue;
            }
            steps.push_back({LevelObjectsSpawner::GetCar(entry.carId), entry.direction});
        }
    }
    Active = !steps.empty();
    if (instance) instance->ShowCanvas(Active);
    if (!Active) {
        tutorial = nullptr;
        LevelObjectsSpawner::ResetInteractables();
        return;
    }
    CurrentStepId = 0;
    LevelObjectsSpawner::SetInteractables(steps.front().car);
    if (instance) instance->StartPointer();
    ScreenSignals::replayButtonVisibility.Invoke(false);
    ScreenSignals::skipButtonVisibility.Invoke(false);
}

SwipeDirection TutorialController::DirectionOf(Vector2 v) {
    // The vector points from the pointer back to the press, so signs are inverted: press (300,
    // 200) and pointer (200, 210) give (100, -10), a Left. Equal axes count as vertical, and a
    // zero vector comes out as Top.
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
    TutorialController* self = instance.get();
    if (self) self->StopPointer();
    if (CurrentStepId < static_cast<int>(steps.size())) {
        LevelObjectsSpawner::SetInteractables(steps[static_cast<std::size_t>(CurrentStepId)].car);
        if (self) self->StartPointer();
        return;
    }
    // With two steps, the second call reaches 2 and ends here; -1 then fails the range checks of
    // Approve and StartPointer.
    CurrentStepId = -1;
    Active = false;
    LevelObjectsSpawner::ResetInteractables();
}

void TutorialController::ShowCanvas(bool value) {
    if (!value) StopPointer();
    if (tutorialCanvas) tutorialCanvas->SetActive(value);
}

void TutorialController::StopPointer() {
    // The loop stops before the fade starts, or it could fade the pointer in again.
    if (pointerCase.running()) StopCoroutine(pointerCase);
    if (pointerImage) UITween::Fade(*pointerImage, 0.0f, kPointerFade);
}

void TutorialController::StartPointer() {
    if (CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) return;
    pointerCase = StartCoroutine(PointerLoop(steps[static_cast<std::size_t>(CurrentStepId)]));
}

Routine TutorialController::PointerLoop(Step step) {
    // The fade of the step before ends first.
    co_await WaitForSeconds{kPointerFade};
    while (step.car && pointerImage && tutorialCanvasRect && CameraController::MainCamera) {
        Camera& camera = *CameraController::MainCamera;
        const Vector3 front = camera.WorldToScreenPoint(step.car->ForwardPosition() + Vector3(0, 1, 0));
        const Vector3 back = camera.WorldToScreenPoint(step.car->BackPosition() + Vector3(0, 1, 0));
        Vector2 frontAt, backAt;
        if (!tutorialCanvasRect->ScreenPointToLocal({front.x, front.y}, frontAt) ||
            !tutorialCanvasRect->ScreenPointToLocal({back.x, back.y}, backAt))
            co_return;
        // A car may be swiped out backwards: with the nose at (50, 0), the tail at (-50, 0) and a
        // Left step, the way is (100, 0), so the pointer goes from nose to tail.
        const bool forward = RunsAs(frontAt - backAt, step.direction);
        const Vector2 start = forward ? backAt : frontAt;
        const Vector2 end = forward ? frontAt : backAt;
        auto* pointer = pointerImage->gameObject().GetComponent<RectTransform>();
        pointer->anchoredPosition(start);
        UITween::Fade(*pointerImage, 1.0f, kPointerFade);
        co_await WaitForSeconds{kPointerFade + kPointerRest};
        UITween::AnchorPos(*pointer, end, kPointerTravel).SetEase(Ease::SineInOut);
        // The wait is twice the 1.5 s travel, so the pointer rests 1.5 s at the end. A full round
        // takes 1 + 3 + 2.5 = 6.5 s, and the points are projected anew each time.
        co_await WaitForSeconds{kPointerTravel * 2.0f};
        UITween::Fade(*pointerImage, 0.0f, kPointerFade);
        co_await WaitForSeconds{kPointerFade + kPointerPause};
    }
}
