/*
 * Drives a level from start to finish by ordering the work of the environment, the object spawner,
 * the HUD signals and the game controller. A start sets CurrentLevel first, because the spawner
 * reads its records from there, and then launches the spawn routines on the scene's component.
 * Cars report back through MovableFinished, and the one that empties the spawner's list sets off
 * the ending. Replays and the return to the menu wait for the hide routines, which clear the
 * shared car and obstacle lists when they end.
 */
#include "puzzle/LevelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "flow/CameraController.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentWinPanel.h"
#include "flow/GameController.h"
#include "flow/ScreenSignals.h"
#include "level/Level.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "progression/StrengthUI.h"
#include "progression/TipUI.h"
#include "progression/TutorialController.h"
#include "progression/TutorialManager.h"
#include "props/GameStatesUI.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/SkinTemplates.h"
#include "puzzle/UITouchHandler.h"

WeakRef<LevelController> LevelController::instance;
bool LevelController::isFinish = false;
EnvironmentController* LevelController::Environment = nullptr;
const Level* LevelController::CurrentLevel = nullptr;

namespace {

constexpr float kReplaySettle = 0.5f;

EnvironmentController* InstantiateEnvironment(const Template* prefab) {
    if (!prefab) {
        Log::Error("LevelController: no environment template to build the lot from");
        return nullptr;
    }
    GameObject* object = Instantiate(*prefab);
    EnvironmentController* environment = object ? object->GetComponent<EnvironmentController>() : nullptr;
    if (object && !environment)
        Log::Error("LevelController: the environment template has no EnvironmentController");
    return environment;
}

void SetCountdown(bool on) { GameController::IsActiveTimeCountDown(on); }

void SetReplayAndSkipButtons(bool visible) {
    ScreenSignals::replayButtonVisibility.Invoke(visible);
    ScreenSignals::skipButtonVisibility.Invoke(visible);
}

void TurnCameraToMenu() {
    if (CameraController::instance && LevelController::CurrentLevel)
        CameraController::instance->ChangeAngleToMenuPosition(*LevelController::CurrentLevel);
}

// The routines of the level run on the controller's component; without one they cannot run (logged).
bool Run(Routine routine) {
    if (!LevelController::instance) {
        Log::Error("LevelController: no LevelController in the scene to run the level's routines");
        return false;
    }
    LevelController::instance->StartCoroutine(std::move(routine));
    return true;
}

}  // namespace

void LevelController::Awake() {
    // ResetState also clears instance, so it has to run before this component registers itself.
    ResetState();
    instance = this;
}

void LevelController::OnDestroy() {
    // A newer controller may have registered already; its registration must survive the old one's
    // destruction.
    if (instance == this) instance = nullptr;
}

void LevelController::ResetState() {
    instance = nullptr;
    isFinish = false;
    Environment = nullptr;
    CurrentLevel = nullptr;
}

Vector2 LevelController::CurrentLevelSize() { return CurrentLevel ? CurrentLevel->Size() : Vector2(0.0f); }

void LevelController::Init() {
    // A template made for the current level wins; the general environment is the fallback.
    const Template* prefab = SkinTemplates::LevelEnvironment(GameController::CurrentLevelId());
    Environment = InstantiateEnvironment(prefab ? prefab : SkinTemplates::EnvironmentObject());
    LevelPoolHandler::InitPools();
    isFinish = false;
}

void LevelController::InitLevelWithLogo(const Level& level) {
    CurrentLevel = &level;
    if (Environment) Environment->Init(level, true);
    LevelPoolHandler::ReturnEverythingToPool();
}

void LevelController::InitLevel(const Level& level) {
    // Must be set before the spawn calls below, which read the level from CurrentLevel. Both are
    // told to spawn scaled, so the objects stand at scale 1 at once with no bounce.
    CurrentLevel = &level;
    if (Environment) Environment->Init(level, false);
    LevelPoolHandler::ReturnEverythingToPool();
    LevelObjectsSpawner::SpawnObstacles(true);
    Run(LevelObjectsSpawner::SpawnCars(true));
    TutorialController::Init(level);
}

// The animated start. The call itself returns at once: cars and obstacles grow in routines, and
// the delayed call at the end gives the player touch, the settings button, the clock and the prop
// buttons. levelId counts from 0, which is why the reported event adds 1.
void LevelController::InitLevelWithTransition(int levelId) {
    isFinish = false;
    UITouchHandler::Enabled = false;
    UITouchHandler::CanReplay = true;
    const Level* level = GameController::LevelDatabase().GetLevel(levelId, GameController::levelType);
    if (!level) {
        Log::Error("LevelController: there is no level " + std::to_string(levelId) + " to start");
        return;
    }
    CurrentLevel = level;
    MiniManage::ReportEvent("normal", "MainPanel", "EnterLevel_lv" + std::to_string(levelId + 1), "0");
    if (Environment) {
        if (EnvironmentWinPanel* panel = Environment->GetEnvironmentWinPanel()) panel->HideWinCanvas();
        Environment->NewLevelTransition(*level);
    }
    GameController::ResetGame(*level);
    // The label names the level whose steps and time the HUD now shows, from the level's first frame.
    ScreenSignals::levelLabel.Invoke(levelId, true);
    // Counted from the level's records rather than the spawner's list, which the routines started
    // below fill.
    GameController::remainingCars = static_cast<int>(level->MovableObjects().size());
    Log::Info("总车数 " + std::to_string(GameController::remainingCars));
    RecordManager::StartRecord();
    Run(LevelObjectsSpawner::SpawnBounceCars());
    Run(LevelObjectsSpawner::SpawnBounceObstacles());
    TutorialController::Init(*level);
    ScreenSignals::mainUIBtn.Invoke(false);
    if (CameraController::instance) CameraController::instance->ChangeAngleToGamePosition(*level);
    // Worked out from the sizes the spawner's lists have at this moment, so moving this call
    // relative to the spawns can change how long input stays off.
    const float delay = LevelObjectsSpawner::GetDelayTime(*level);
    if (levelId >= 1 && levelId <= 3 && GameController::levelType == LevelType::main) {
        if (TipUI* tips = TipUI::Instance()) Run(tips->ShowTips());
    }
    if (levelId == 0 && GameController::levelType == LevelType::main)
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->DragCarTutorialEvent();
    // levelId is captured by value because the callback runs after this function has returned.
    Tween::DelayedCall(delay, [levelId] {
        UITouchHandler::Enabled = true;
        ScreenSignals::settingButton.Invoke(true);
        ScreenSignals::levelLabel.Invoke(levelId, true);
        GameController::IsActiveTimeCountDown(true);
        if (GameStatesUI* hud = GameStatesUI::Instance()) hud->IsShowPropButton(true);
    }).SetTarget(instance.get());
}

void LevelController::DestroyLevel() {
    LevelPoolHandler::ReturnEverythingToPool();
    LevelObjectsSpawner::DisableMovables();
}

// Takes a car that has completed its exit off the table. Its own transparency is closed first,
// then the remaining transparent cars are rechecked, since the overlap that kept them transparent
// may be gone.
void LevelController::MovableFinished(MovableController* movable) {
    if (!movable) return;
    movable->CloseHyline();
    LevelObjectsSpawner::freshHyaline();
    if (isFinish) {
        // The level is already ending: the car stays listed, but it stops and goes back to its pool instead
        // of driving on along its last axis.
        movable->Disable();
        return;
    }
    LevelObjectsSpawner::RemoveCar(movable);
    // Tested right after the removal, so the car that empties the list is the one that starts the
    // ending.
    if (LevelObjectsSpawner::IsMovablesEmpty()) Run(GameController::FinishLevel());
}

void LevelController::FinishLevel() {
    UITouchHandler::Enabled = false;
    Run(LevelObjectsSpawner::HideBounceObstacles(true));
    if (Environment) Environment->BlendToClear();
    // One coin per car the level was laid out with. The spawner's list cannot serve here, because
    // cars are taken out of it as they leave.
    const int coins = CurrentLevel ? static_cast<int>(CurrentLevel->MovableObjects().size()) : 0;
    Run(WinPanelRoutine(coins));
    SetReplayAndSkipButtons(false);
    TurnCameraToMenu();
}

Routine LevelController::WinPanelRoutine(int coins) {
    // The delay is computed when the routine starts. With no cars left and 8 obstacles it is 8 ×
    // 0.03 + 0.25 = 0.49 s.
    co_await WaitForSeconds{LevelObjectsSpawner::GetDelayTime()};
    if (Environment && CurrentLevel) Environment->ShowWinPanel(*CurrentLevel, coins);
}

void LevelController::ReplayLevel() {
    Log::Info("重新开始关卡  0");
    Log::Info("重新开始关卡  1");
    StrengthUI* stamina = StrengthUI::Instance();
    if (!stamina) {
        Log::Error("LevelController: no stamina panel in the scene; the level cannot be replayed");
        return;
    }
    // A refused stamina payment ends the replay here, before anything on the table has changed.
    if (!stamina->StartGameByUseStrength()) return;
    Log::Info("重新开始关卡  2");
    // Outside challenge levels, a replay from any level but 0 starts again from level 0. Level 0
    // and challenge levels are replayed in place.
    if (GameController::CurrentLevelId() != 0 && GameController::levelType != LevelType::challenge)
        Run(RunRestartRoutine());
    else
        Run(SameLevelReplayRoutine());
}

// Replaces just the cars; obstacles and environment stay. The clock is stopped for the whole
// exchange, and the hide is awaited because it ends by clearing the car list, which would lose
// cars spawned before that.
Routine LevelController::SameLevelReplayRoutine() {
    SetCountdown(false);
    co_await LevelObjectsSpawner::HideBounceCars(false);
    GameController::ResetGame(GameController::CurrentLevelId());
    // Every car comes back, so every car counts again (the last car's move spares the last step by it).
    GameController::remainingCars = CurrentLevel ? static_cast<int>(CurrentLevel->MovableObjects().size()) : 0;
    co_await LevelObjectsSpawner::SpawnBounceCars();
    co_await WaitForSeconds{kReplaySettle};
    SetReplayAndSkipButtons(true);
    SetCountdown(true);
}

Routine LevelController::RunRestartRoutine() {
    // Set ahead of the hides, so the current level already reads 0 while the old one is still
    // shrinking away.
    GameController::CurrentLevelId(0);
    SetCountdown(false);
    Log::Info("重新开始游戏  ");
    co_await LevelObjectsSpawner::HideBounceCars(false);
    co_await LevelObjectsSpawner::HideBounceObstacles(false);
    // Both hides have finished by now, so their final clearing cannot touch the new level. The
    // call only starts the new level's routines, so the half second below runs from the start of
    // the transition, not from its end.
    InitLevelWithTransition(0);
    co_await WaitForSeconds{kReplaySettle};
    SetReplayAndSkipButtons(true);
    SetCountdown(true);
}

void LevelController::HideEnvironment() {
    UITouchHandler::Enabled = false;
    ScreenSignals::menuButtonsUsable.Invoke(false);
    // Taken before the hides start, because they empty the lists the delay is computed from.
    const float delay = LevelObjectsSpawner::GetDelayTime();
    Run(HideRoutine(delay));
    if (Environment) Environment->BlendToClear();
    TurnCameraToMenu();
}

// The menu answers again only once the table is clear: the hide still running would clear the lists of a
// level started before it ends and take that level's cars back to their pools.
Routine LevelController::HideRoutine(float delay) {
    const float hideStarted = Time::time();
    // Started as its own coroutine so that obstacles and cars shrink at the same time; awaiting
    // its handle afterwards makes the routine wait for the slower of the two.
    RoutineHandle obstacles = instance->StartCoroutine(LevelObjectsSpawner::HideBounceObstacles(true));
    co_await LevelObjectsSpawner::HideBounceCars(true);
    co_await obstacles;
    // Waits only for what the hides left of the delay. Nominally, 20 cars and 20 obstacles give a
    // delay of 0.32 + 0.32 + 0.25 = 0.89 s and hides of 0.32 + 0.5 = 0.82 s, leaving 0.07 s.
    if (const float left = delay - (Time::time() - hideStarted); left > 0.0f) co_await WaitForSeconds{left};
    ScreenSignals::menuButtonsUsable.Invoke(true);
    UITouchHandler::Enabled = true;
}

void LevelController::ResetEnvironment() {
    EnvironmentController* fresh = InstantiateEnvironment(SkinTemplates::EnvironmentObject());
    // When no new environment can be built, the present one stays in use.
    if (!fresh) return;
    if (Environment && (GameController::WinStage || GameController::StartStage))
        fresh->Init(*Environment);
    else if (CurrentLevel)
        fresh->Init(*CurrentLevel, false);
    // The old environment goes last because the new one may have just been initialised from it.
    if (Environment) Destroy(&Environment->gameObject());
    Environment = fresh;
}

Vector3 LevelController::GetFinishPosition(const Transform* road) {
    if (!Environment) {
        Log::Error("LevelController: no environment to find the end of a road in");
        return Vector3(0.0f);
    }
    return Environment->GetFinishPosition(road);
}

// Looks for a car on the same road that is leaving and not itself waiting. Skipping cars that wait
// keeps two cars from holding each other up. Distances are straight lines between positions, not
// lengths along the road.
bool LevelController::IsOtherFinishingMovableClose(const MovableController* current) {
    if (!current) return false;
    const Vector3 finish = GetFinishPosition(current->Road);
    const float toFinish = glm::distance(current->Position(), finish);
    for (const MovableController* car : LevelObjectsSpawner::movables) {
        if (car == current || !car->IsFinishing || car->IsWaitingForOtherCarToPass || car->Road != current->Road)
            continue;
        // A car that is nearer the end than this one by more than its own length has already gone by.
        if (toFinish > glm::distance(car->Position(), finish) + car->Length()) continue;
        // Close means nearer than half of both lengths plus a margin of 10: cars of length 20 and
        // 30 conflict when less than 35 apart.
        if (glm::distance(car->Position(), current->Position()) <
            (car->Length() + current->Length()) * 0.5f + 10.0f)
            return true;
    }
    return false;
}
