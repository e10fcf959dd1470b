/*
 * Runs the one-time drag-car lesson, tracked by tutorial record 0. DragCarTutorialEvent picks the
 * car at a fixed point, locks the others and the prop buttons, and schedules ShowHand; that car's
 * finish event leads to FinishDragCarTutorial, which undoes the locks and saves. The pointer
 * tutorialCar marks a running lesson: it is set at the start, cleared at the end and tested by the
 * late callbacks. The cars must be on the table before the start.
 */
#include "progression/TutorialManager.h"

#include "common/TimerManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "progression/TutorialUI.h"
#include "props/GameStatesUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

namespace {
// The hand slides this far along the car's way out, in canvas units.
constexpr float kHandTravel = 100.0f;
}  // namespace

TutorialData* TutorialManager::GetTutorialData(int index) {
    DataManager* data = DataManager::Instance();
    return data ? data->GetTutorialData(index) : nullptr;
}

void TutorialManager::SaveTutorialData() {
    if (DataManager* data = DataManager::Instance()) data->SaveTutorialData();
}

void TutorialManager::DragCarTutorialEvent() {
    const TutorialData* record = GetTutorialData(0);
    if (!record || record->isFinish) return;
    // If several cars lie within reach, the last in the list wins.
    MovableController* bright = nullptr;
    for (MovableController* car : LevelObjectsSpawner::movables)
        if (glm::distance(car->Position(), kTutorialCarPoint) < kTutorialCarReach) bright = car;
    // Without its car the tutorial could never end: the level is played as it is.
    if (!bright) {
        Log::Warning("TutorialManager: no car stands at the tutorial point; no drag-car tutorial");
        return;
    }
    tutorialCar = bright;
    tutorialLevel = LevelController::CurrentLevel;
    Log::Info("教程车  liang");
    // The handler stays with the pooled car: it only counts in the level it was set for.
    bright->AddFinishCarEvent([this, level = tutorialLevel] {
        // The pointer is null once the lesson is over, and the level check rejects a finish in
        // another level.
        if (tutorialCar && LevelController::CurrentLevel == level) FinishDragCarTutorial();
    });
    for (MovableController* car : LevelObjectsSpawner::movables)
        if (car != bright) car->SetInteractable(false);
    // The hand is optional: without the timer service the lesson still runs and can be finished.
    if (TimerManager* timers = TimerManager::Instance()) timers->AddTimer([this] { ShowHand(); }, kHandDelay);
    if (GameStatesUI* hud = GameStatesUI::Instance()) hud->SetPropButtonEnable(false);
}

void TutorialManager::ShowHand() {
    TutorialUI* ui = TutorialUI::Instance();
    GameObject* group = ui ? ui->GetWidgetObject(ui->dragCarTutorial) : nullptr;
    auto* rect = group ? group->GetComponent<RectTransform>() : nullptr;
    Camera* camera = CameraController::MainCamera;
    // The lesson may have ended during the delay, which clears tutorialCar.
    if (!tutorialCar || !rect || !camera) return;
    const Vector3 car = camera->WorldToScreenPoint(tutorialCar->Position() + Vector3(0, 1, 0));
    const Vector3 nose = camera->WorldToScreenPoint(tutorialCar->ForwardPosition() + Vector3(0, 1, 0));
    Vector2 start, ahead;
    if (!rect->ScreenPointToLocal({car.x, car.y}, start) || !rect->ScreenPointToLocal({nose.x, nose.y}, ahead))
        return;
    // Normalizing a zero vector would divide by zero, so coinciding points fall back to
    // rightwards. From (10, 20) to (40, 60) the way is (0.6, 0.8), and the hand ends at (70, 100).
    const Vector2 way = glm::length(ahead - start) > 0.0f ? glm::normalize(ahead - start) : Vector2(1, 0);
    ui->handStart = start;
    ui->handEnd = start + way * kHandTravel;
    ui->IsShowDragCarTutorial(true);
}

void TutorialManager::FinishDragCarTutorial() {
    Log::Info("完成教程车  ");
    if (tutorialCar) tutorialCar->AddFinishCarEvent(nullptr);
    tutorialCar = nullptr;
    for (MovableController* car : LevelObjectsSpawner::movables) car->SetInteractable(true);
    // Set before the save so that the stored record carries it; DragCarTutorialEvent returns at
    // once when it is true.
    if (TutorialData* record = GetTutorialData(0)) record->isFinish = true;
    SaveTutorialData();
    if (TutorialUI* ui = TutorialUI::Instance()) ui->ShowDragCarTutorialEvent(false);
    if (GameStatesUI* hud = GameStatesUI::Instance()) hud->SetPropButtonEnable(true);
}
