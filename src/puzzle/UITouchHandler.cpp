/*
 * Turns pointer events into car moves, prop use and button clicks. A press casts a ray to find a
 * car and either spends an armed prop on it or stores it with the press position; a drag that goes
 * far enough consumes that stored press in one move; a release clears it and then serves the lucky
 * box, the win stage and the level start. The static list of handlers lets outside code drop
 * stored presses in all of them.
 */
#include "puzzle/UITouchHandler.h"

#include <vector>

#include "common/TimerManager.h"
#include "engine/canvas/WorldSpaceButtons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "flow/ScreenSignals.h"
#include "progression/LuckyBoxUI.h"
#include "progression/TutorialController.h"
#include "props/GameStatesUI.h"
#include "props/PropFeedback.h"
#include "props/PropIndex.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/PuzzleLayers.h"

bool UITouchHandler::Enabled = false;
bool UITouchHandler::CanReplay = false;

namespace {

// Every handler in the scene, for CancelPresses.
std::vector<WeakRef<UITouchHandler>> liveHandlers;

void RefreshPropButton(int index) {
    if (GameStatesUI* hud = GameStatesUI::Instance()) hud->ResetPropButton(index, false);
}

}  // namespace

void UITouchHandler::ResetState() {
    Enabled = false;
    CanReplay = false;
}

void UITouchHandler::Awake() {
    ResetState();
    // Handlers that died with an earlier scene leave empty weak references behind; they are
    // removed here so the list does not grow with each new one.
    std::erase_if(liveHandlers, [](const WeakRef<UITouchHandler>& handler) { return !handler; });
    liveHandlers.emplace_back(this);
}

void UITouchHandler::CancelPresses() {
    for (const WeakRef<UITouchHandler>& handler : liveHandlers)
        if (handler) handler->ClearPress();
}

void UITouchHandler::ClearPress() {
    isMouseDown = false;
    dragData = DragData{};
}

Camera* UITouchHandler::GameCamera() {
    return CameraController::MainCamera ? CameraController::MainCamera : Camera::main();
}

void UITouchHandler::Start() {
    TimerManager* timers = TimerManager::Instance();
    if (!timers) {
        Log::Error("UITouchHandler: no TimerManager; the board takes no drags");
        return;
    }
    // The timer can fire after this handler is destroyed, so the callback holds it weakly and
    // checks before writing.
    WeakRef<UITouchHandler> self(this);
    timers->AddTimer(
        [self] {
            if (self) self->isActive = true;
        },
        kStartDelay);
}

void UITouchHandler::OnPointerDown(const PointerEventData& event) {
    // Clearing comes before the early returns, so a press that hits nothing cannot leave the
    // previous car armed.
    ClearPress();
    const Camera* camera = GameCamera();
    if (!camera) return;
    RaycastHit hit;
    // The mask holds just the movable layer, so obstacles and transparent cars neither get picked
    // nor block the ray.
    if (!Physics::Raycast(camera->ScreenPointToRay(event.position), kPressRayLength,
                          LayerMask::Bit(PuzzleLayers::kMovable), hit))
        return;
    MovableController* car = hit.collider->gameObject().GetComponentInParent<MovableController>();
    if (!car || !car->IsInteractable) return;
    // A press that spends a prop arms no drag; the player has to press again to drive the car.
    if (SpendPendingProp(*car)) return;
    isMouseDown = true;
    dragData = DragData{car, event.position};
}

bool UITouchHandler::SpendPendingProp(MovableController& car) {
    // Shorten is tried before transparency. With both armed, a long car is shortened by this press
    // and transparency stays pending; a short car skips this branch and turns transparent.
    if (GameController::IsReduceCar >= 1 && car.IsLongCar() && !car.isHyaline) {
        GameController::IsReduceCar -= 1;
        car.ChangeModel();
        RefreshPropButton(PropIndex::kShortenCar);
        return true;
    }
    if (GameController::IsHyaline >= 1 && !car.isHyaline) {
        GameController::IsHyaline -= 1;
        car.HyalineModel();
        RefreshPropButton(PropIndex::kHyalineCar);
        return true;
    }
    // The armed shorten stays armed for a long car; this tap drives the car as usual.
    if (GameController::IsReduceCar >= 1) PropFeedback::Refuse("缩短道具只能用在长车上");
    return false;
}

void UITouchHandler::OnDrag(const PointerEventData& event) {
    MovableController* car = dragData.Movable.get();
    if (!isActive || !isMouseDown || !GameController::isActiveTimeCountDown || !car || car->isHyaline) return;
    // A car taken back by its pool since the press is off the table.
    if (!car->gameObject().activeInHierarchy()) return;
    // The vector runs from the pointer back to the press, opposite to the drag: pressed at (300,
    // 200) and now at (360, 200) gives (-60, 0). Its length of 60 passes the threshold, while
    // exactly 50 does not.
    const Vector2 delta = dragData.PressPosition - event.position;
    if (glm::length(delta) <= kDragThreshold) return;
    if (TutorialController::Active) {
        // A refused drag leaves the press armed, so the player can bend the same drag into the
        // direction the tutorial accepts.
        if (!TutorialController::Approve(delta)) return;
        car->TryMove(delta);
        isMouseDown = false;
        TutorialController::NextStep();
        return;
    }
    car->TryMove(delta);
    CanReplay = true;
    ScreenSignals::skipButtonVisibility.Invoke(true);
    // Drag events keep coming while the pointer is held; disarming here limits one press to one
    // move.
    isMouseDown = false;
}

bool UITouchHandler::ClickWorldSpaceButton(Vector2 screenPosition) {
    const Camera* camera = GameCamera();
    return camera && WorldSpaceButtons::Click(camera->ScreenPointToRay(screenPosition)) != nullptr;
}

void UITouchHandler::OnPointerUp(const PointerEventData& event) {
    // This stands before the checks so that a release drops the press even while releases are
    // otherwise ignored.
    ClearPress();
    if (!isActive || !Enabled) return;
    const LuckyBoxUI* luckyBox = LuckyBoxUI::Instance();
    // A click that lands on a button uses up the release; a miss falls through to the stages
    // below.
    if (luckyBox && luckyBox->IsShowPanel() && ClickWorldSpaceButton(event.position)) return;
    if (GameController::WinStage) {
        if (ClickWorldSpaceButton(event.position)) return;
        // The panel's coins taken without a video count one turn toward the next interstitial, once.
        if (LevelController::Environment && LevelController::Environment->CollectCoins())
            GameController::TurnsAfterRewardVideo += 1;
    }
    if (GameController::StartStage && GameController::isActive && LevelObjectsSpawner::CheckLevelIsFinish())
        GameController::StartGame_MainType();
}
