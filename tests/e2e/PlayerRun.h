#pragma once
// The game as a player starts it: the first scene on the runner's store, then only taps on what the screen
// shows (by the tapped object's name). Content is the shipped folder; every rewarded video is granted unless
// the test scripts the host.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "E2eScene.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "layouts/ScreenPoint.h"
#include "platform/ScriptedHost.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"
#include "scenes/FirstScene.h"
#include "screens/AgreementPnl.h"
#include "ui/LTToast.h"
#include "ui/LTToastManager.h"

namespace e2e {

// Whether a toast with this text is on the screen; with no text, whether any toast is.
inline bool ToastShows(const std::string& text = {}) {
    LTToastManager* manager = LTToastManager::Instance();
    GameObject* canvas = manager && manager->_ShowCanvas ? &manager->_ShowCanvas->gameObject() : nullptr;
    if (!canvas) return false;
    for (int i = 0; i < canvas->transform().childCount(); ++i) {
        auto* toast = canvas->transform().GetChild(i)->gameObject().GetComponent<LTToast>();
        if (toast && toast->gameObject().activeSelf() && (text.empty() || toast->toastStr->text() == text))
            return true;
    }
    return false;
}

struct PlayerRun {
    // Without build, the test stores what it needs first and calls Build itself.
    explicit PlayerRun(bool agreedBefore = true, bool canQuit = true, bool build = true) {
        if (agreedBefore) Prefs::SetInt(AgreementPnl::kAgreeKey, 1);
        if (build) Build(canQuit);
    }

    void Build(bool canQuit = true) {
        FirstSceneOptions options;
        options.game.dataFolder = ShippedContent();
        options.game.host = host;
        options.canQuit = canQuit;
        built = FirstScene::Build(options);
    }

    // A tap on the named object's centre; false when it is not on the screen.
    bool Tap(const std::string& name) {
        const auto point = ScreenPoint::CentreOf(name);
        if (!point) return false;
        runner.Tap(*point);
        return true;
    }

    template <typename Predicate>
    bool AdvanceUntil(Predicate predicate, float seconds) {
        return runner.AdvanceUntil(predicate, static_cast<int>(seconds * 60.0f));
    }

    // Press on the car and drag 80 px toward the screen direction of a world axis (+x right, +z up).
    void DragCar(const MovableController& car, Vector3 worldDirection) {
        const Vector2 from = GameSceneRun::ScreenOf(car);
        runner.Drag(from, from + Vector2(worldDirection.x, worldDirection.z) * 80.0f, 6);
    }

    // Drags cars one after another until one drives inside the lot right after its drag; false when none
    // did.
    bool DriveSomeCar() {
        for (MovableController* car : LevelObjectsSpawner::movables) {
            DragCar(*car, car->transform().forward());
            if (LevelObjectsSpawner::CheckCarIsMoving()) return true;
            AdvanceUntil([] { return !LevelObjectsSpawner::CheckCarIsMoving(); }, 3.0f);
        }
        return false;
    }

    // The home screen, ready for play (start panel shown, board past its start delay).
    bool ToHome() {
        return AdvanceUntil(
                   [] {
                       return GameController::StartStage && GameController::isActive && UITouchHandler::Enabled;
                   },
                   30.0f) &&
               (runner.AdvanceSeconds(UITouchHandler::kStartDelay), true);
    }

    // Main level 0 in play, started with the play button.
    bool ToLevel() {
        return ToHome() && Tap("MainPlayButton_N") &&
               AdvanceUntil(
                   [] {
                       return LevelController::CurrentLevel && UITouchHandler::Enabled &&
                              GameController::isActiveTimeCountDown;
                   },
                   20.0f);
    }

    HeadlessRunner runner;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(true);
    bool built = false;
};

}  // namespace e2e
