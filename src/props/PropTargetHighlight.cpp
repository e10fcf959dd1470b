/*
 * Turns the armed counts in GameController into a pulsing brightness on the cars a tap would
 * change. Update refilters the spawner's car list through IsTarget and compares the result with
 * the cars lit last frame, so a car that drops out gets brightness 1 back. The hint follows the
 * same armed state.
 */
#include "props/PropTargetHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

bool PropTargetHighlight::IsTarget(const MovableController& car) {
    const bool shorten = GameController::IsReduceCar >= 1;
    const bool hyaline = GameController::IsHyaline >= 1;
    if (!shorten && !hyaline) return false;
    const bool parked = car.finishSnap.stage == FinishStage::WAITING && !car.isMoving && !car.isCollisionMovement;
    if (!car.gameObject().activeInHierarchy() || !car.isActive || !car.IsInteractable || car.isHyaline || !parked)
        return false;
    // With both counts armed, length no longer matters: any car that passed the checks above
    // qualifies.
    return hyaline || car.IsLongCar();
}

void PropTargetHighlight::ShowHint(bool armed) {
    if (!hint) return;
    if (hint->activeSelf() != armed) hint->SetActive(armed);
    if (armed && hintText) hintText->text(GameController::IsReduceCar >= 1 ? kShortenHint : kHyalineHint);
}

void PropTargetHighlight::Update() {
    const bool armed = GameController::IsReduceCar >= 1 || GameController::IsHyaline >= 1;
    // Restarting the phase makes brightness begin at 1; at 1.5 pulses a second it first peaks at
    // 1.7 after a third of a second.
    if (armed && !wasArmed_) armedAt_ = Time::time();
    wasArmed_ = armed;
    ShowHint(armed);
    // Lit cars keep Update going past disarming, so the loop at the end can restore them.
    if (lit_.empty() && !armed) return;
    // Each glow starts from the car's own look, so arming is seen as the cars lighting up.
    const float phase = (Time::time() - armedAt_) * kPulsesPerSecond * 2.0f * 3.14159265f;
    const float wave = 0.5f - 0.5f * std::cos(phase);
    const float brightness = 1.0f + (kMaxBrightness - 1.0f) * wave;
    std::vector<WeakRef<MovableController>> lit;
    for (MovableController* car : LevelObjectsSpawner::movables) {
        if (!car || !IsTarget(*car)) continue;
        car->Highlight(brightness);
        lit.emplace_back(car);
    }
    for (const WeakRef<MovableController>& was : lit_)
        if (was && std::find(lit.begin(), lit.end(), was.get()) == lit.end()) was->Highlight(1.0f);
    lit_ = std::move(lit);
}
