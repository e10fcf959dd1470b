/*
 * Stops a running countdown when presence is lost and restarts it on return, with held remembering
 * that this object did the stopping.
 */
#include "flow/AbsencePause.h"

#include "engine/core/AppFocus.h"
#include "flow/GameController.h"
#include "puzzle/LevelController.h"

void AbsencePause::OnEnable() {
    listening = AppFocus::changed().Add([this](bool present) { Changed(present); });
}

void AbsencePause::OnDisable() {
    AppFocus::changed().Remove(listening);
    held = false;
}

void AbsencePause::Changed(bool present) {
    if (!present) {
        // A countdown already stopped leaves held false, so the return does not start one that
        // something else had paused.
        if (!GameController::IsActiveTimeCountDown()) return;
        GameController::IsActiveTimeCountDown(false);
        held = true;
        return;
    }
    if (!held) return;
    held = false;
    if (GameController::IsActiveTimeCountDown() || !GameController::isGameStage || LevelController::isFinish ||
        GameController::CurTimeCountDown() <= 0.0f)
        return;
    GameController::IsActiveTimeCountDown(true);
}
