#include "props/LevelHint.h"

#include <cmath>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "level/Level.h"
#include "levelkit/Hint.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/ParkedBoard.h"
#include "ui/LTToastManager.h"

namespace {

// Above the tallest car's roof, and a little toward the camera so that, seen from the level camera's
// 55 degree pitch, it shows over the car's middle rather than past its far end.
constexpr float kArrowHeight = 3.2f;
constexpr float kArrowParallax = 1.0f;
constexpr float kArrowSwing = 0.6f;  // how far the arrow slides along the drag, back and forth

std::string LevelLabel() { return std::to_string(GameController::CurrentLevelId() + 1); }

bool InPlay() {
    return GameController::isGameStage && !LevelController::isFinish && LevelController::CurrentLevel;
}

bool BoardAtRest() {
    for (const MovableController* car : LevelObjectsSpawner::movables)
        if (car && InFlight(*car)) return false;
    return true;
}

}  // namespace

MovableController* LevelHint::HintedCar() const { return car_.get(); }

void LevelHint::Start() {
    if (button) button->onClick().Add([this] { HintButton(); });
}

void LevelHint::HintButton() {
    if (!InPlay()) return;
    MiniManage::ReportEvent("button", "GamePanel", "HintButton_lv" + LevelLabel(), "0");
    ADManager::WatchAD([this] { GiveHint(); }, "GamePanel", "HintVideo_lv" + LevelLabel() + "_Start", "1");
}

void LevelHint::GiveHint() {
    Clear();
    pending_ = true;
    MiniManage::ReportEvent("video", "GamePanel", "HintVideo_lv" + LevelLabel() + "_Success", "2");
}

void LevelHint::Update() {
    if (!InPlay()) {
        pending_ = false;
        Clear();
        return;
    }
    if (pending_ && BoardAtRest()) Show();
    if (!car_) return;
    // A move spends a step: the hint has been followed or passed over.
    if (GameController::curStepRemain != stepsAtShow_ || !Parked(*car_)) {
        Clear();
        return;
    }
    const float wave = 0.5f - 0.5f * std::cos((Time::time() - shownAt_) * kPulsesPerSecond * 2.0f * 3.14159265f);
    car_->Highlight(1.0f + (kMaxBrightness - 1.0f) * wave);
    PlaceArrow();
}

void LevelHint::Show() {
    // A car still overlapping a transparent one stands off the grid: the hint waits until it is driven clear.
    const std::optional<ParkedBoard> live = ReadParkedBoard(*LevelController::CurrentLevel);
    if (!live) return;
    pending_ = false;
    Solver solver;
    const Hint hint = Hints::Find(live->board, solver);
    if (!hint.solvable) {
        Log::Info(std::string("提示: ") + kNoSolution);
        if (LTToastManager* toasts = LTToastManager::Instance()) toasts->ShowToast(kNoSolution);
        return;
    }
    if (!hint.hasMove) return;
    const BoardCar& car = live->board.Car(hint.step.car);
    const int step = car.Step(hint.step.move);
    // A higher column is +x; a higher row lies toward -z.
    direction_ =
        car.alongColumns ? Vector3(static_cast<float>(step), 0, 0) : Vector3(0, 0, -static_cast<float>(step));
    car_ = live->cars[static_cast<size_t>(hint.step.car)];
    stepsAtShow_ = GameController::curStepRemain;
    shownAt_ = Time::time();
    if (!arrow_ && makeArrow) arrow_ = makeArrow();
    if (arrow_) arrow_->SetActive(true);
    PlaceArrow();
}

void LevelHint::PlaceArrow() {
    if (!arrow_ || !car_) return;
    const float swing = kArrowSwing * (0.5f - 0.5f * std::cos((Time::time() - shownAt_) * 2.0f * 3.14159265f));
    // The arrow's +x turned onto the direction: a yaw of 0 keeps +x, 90 turns it to -z.
    const float yaw = std::atan2(-direction_.z, direction_.x) * 57.2957795f;
    const Vector3 centre = car_->Position();
    arrow_->transform().position(Vector3(centre.x, kArrowHeight, centre.z - kArrowParallax) + direction_ * swing);
    arrow_->transform().eulerAngles(Vector3(0.0f, yaw, 0.0f));
}

void LevelHint::Clear() {
    if (car_) car_->Highlight(1.0f);
    car_ = nullptr;
    if (arrow_) arrow_->SetActive(false);
}
