/*
 * Takes the player from the menu through a run of levels and back, while holding the limits,
 * counters and skins that the rest of the game reads. Start builds the menu's level; StartGame
 * spends stamina and hands the current id to LevelController; FinishLevel then either moves on
 * through NextLevelNew and CalculateNextLevel or opens the win screen. LevelController::isFinish
 * is the latch between winning and skipping: FinishLevel and SkipLevel set it, CalculateNextLevel
 * clears it. Time and steps are written through setters that also update the HUD and open an offer
 * at zero. Panels, timers and the environment are looked up at each use and may be absent.
 */
#include "flow/GameController.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "common/PrefKey.h"
#include "common/StaticResets.h"
#include "common/TimerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "flow/CameraController.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentStartPanel.h"
#include "flow/ScreenSignals.h"
#include "flow/SkinStore.h"
#include "level/Level.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "progression/DataManager.h"
#include "progression/LackOfStrengthUI.h"
#include "progression/LoseGameUI.h"
#include "progression/LuckyBoxUI.h"
#include "progression/StrengthUI.h"
#include "progression/TutorialUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/UITouchHandler.h"

// ResetState assigns these starting values again for each new scene, so a new static field needs
// its value in both places or it carries over from the previous scene.
WeakRef<GameController> GameController::instance;
bool GameController::isActive = true;
bool GameController::isStartStage = false;
bool GameController::StartStage = false;
bool GameController::isGameStage = false;
bool GameController::WinStage = false;
bool GameController::isReturnActive = true;
bool GameController::isActiveTimeCountDown = false;
float GameController::curTimeCountDown = 0.0f;
float GameController::maxTimeCountDown = kDefaultMaxTimeCountDown;
int GameController::curStepRemain = 0;
int GameController::maxStepRemain = kDefaultMaxStepRemain;
float GameController::HadUseTime = 0.0f;
float GameController::useAddTimeCountDownPropCount = 0.0f;
int GameController::getCoinAmount = 0;
int GameController::remainingCars = 0;
int GameController::IsReduceCar = 0;
int GameController::IsHyaline = 0;
LevelType GameController::levelType = LevelType::main;
std::shared_ptr<Timer> GameController::timeCountDownTimer;
std::shared_ptr<const SkinProduct> GameController::characterSkinProduct;
std::shared_ptr<const SkinProduct> GameController::environmentSkinProduct;
int GameController::TurnsAfterRewardVideo = kStartTurnsAfterRewardVideo;
// ResetState leaves this event alone, so a listener stays subscribed across scene rebuilds until
// it removes itself.
Event<int> GameController::coinsChanged;

namespace {

constexpr float kStartPanelFade = 0.5f;
constexpr float kWinObstaclesSettle = 0.125f;
constexpr float kReturnExtraDelay = 0.1f;
constexpr float kLuckyBoxTransfer = 1.5f;
constexpr float kLuckyBoxDelay = 1.0f;

// A countdown timer that was replaced must not act on its successor when its completion still runs in the
// frame it was deleted in.
int countdownGeneration = 0;

GameStatesUI* Hud() { return GameStatesUI::Instance(); }

// Looked up at each call instead of being kept, because the delayed menu steps run later and
// SetEnvironmentSkin may have reset the environment by then.
EnvironmentStartPanel* StartPanel() {
    EnvironmentController* environment = LevelController::Environment;
    return environment ? environment->GetEnvironmentStartPanel() : nullptr;
}

// A missing panel counts as a refusal, so StartGame and NextLevelNew need only one failure path.
// Callers may change the run's state only after this returns true.
bool SpendStamina() {
    StrengthUI* stamina = StrengthUI::Instance();
    if (!stamina) {
        Log::Error("GameController: no stamina panel in the scene; the level cannot start");
        return false;
    }
    return stamina->StartGameByUseStrength();
}

void ClearStaminaFlag() {
    if (StrengthUI* stamina = StrengthUI::Instance()) stamina->flag = false;
}

// Routines of the controller run on it, else on the level lifecycle's component.
Behaviour* Runner() {
    if (GameController::instance) return GameController::instance.get();
    return LevelController::instance.get();
}

// Without a timer manager the action is dropped, not run at once. Actions run after the caller has
// returned, so they must capture values and look up scene objects again.
void After(float delay, std::function<void()> action) {
    if (TimerManager* timers = TimerManager::Instance())
        timers->AddTimer(std::move(action), delay);
    else
        Log::Error("GameController: no TimerManager; a delayed step of the return to the menu is lost");
}

// The prefix follows the current levelType, not the id, so the id must belong to the type in play:
// 7 gives "challenge_7" during a challenge and "main_7" otherwise. Ids count from 0.
std::string LevelName(int id) {
    return std::string(GameController::levelType == LevelType::challenge ? "challenge_" : "main_") +
           std::to_string(id);
}

void OpenWinScreen() {
    RecordManager::StopRecord();
    if (WinGameUI* win = WinGameUI::Instance()) win->ShowWinPanelEvent(true);
}

// A cleared challenge level, won or skipped, opens the next one (the last one stays the highest).
void UnlockNextChallenge() {
    const int id = GameController::CurrentLevelId();
    const int count = GameController::LevelDatabase().ChallengeLevelsCount();
    // The unlock only moves forward. With 10 levels, winning id 4 while 4 is unlocked stores 5;
    // replaying id 2 leaves 4, since 4 < 3 is false; winning id 9 stores 9 again, because 10 would
    // be past the end.
    if (GameController::Unlock_ChallengeLevelId() < id + 1)
        GameController::Unlock_ChallengeLevelId(id + 1 < count ? id + 1 : count - 1);
}

// Whether the run goes on after the current level: main levels 0..2 lead into the next, a challenge level
// into the next challenge level; the last of either has none.
bool HasNextLevel() {
    const int next = GameController::CurrentLevelId() + 1;
    if (GameController::levelType == LevelType::challenge)
        return next < GameController::LevelDatabase().ChallengeLevelsCount();
    return next < GameController::kMainRunLength;
}

}  // namespace

// ---- content
// --------------------------------------------------------------------------------------------------

const ::LevelDatabase& GameController::LevelDatabase() {
    // A function-local static gives callers a valid reference even when no controller exists, so
    // they need no null check on the database itself, only on the levels they look up in it.
    static const ::LevelDatabase empty;
    if (instance && instance->levelDatabase) return *instance->levelDatabase;
    Log::Error("GameController: no level database");
    return empty;
}

const ::GameConfigurations& GameController::GameConfigurations() {
    static const ::GameConfigurations empty;
    return instance ? instance->gameConfigurations : empty;
}

std::shared_ptr<Material> GameController::HyalineMaterial() {
    return instance ? instance->hyalineMaterial : nullptr;
}

// The same id names different levels under main and challenge, so levelType has to be set before
// this is called. Callers must handle null.
const Level* GameController::GetLevel(int id) {
    const Level* level = LevelDatabase().GetLevel(id, levelType);
    if (!level) Log::Error("GameController: there is no level " + LevelName(id));
    return level;
}

// ---- stored values
// --------------------------------------------------------------------------------------------

int GameController::CurrentLevelId() { return TypedPrefs::GetInt(PrefKey::CurrentLevelID, 0); }
// Although stored in preferences, the id marks a place within one run: Start and
// ReturnMainInterface both write 0 to it.
void GameController::CurrentLevelId(int value) { TypedPrefs::SetInt(PrefKey::CurrentLevelID, value); }
int GameController::ActualLevelId() { return TypedPrefs::GetInt(PrefKey::ActualLevelID, 0); }
void GameController::ActualLevelId(int value) { TypedPrefs::SetInt(PrefKey::ActualLevelID, value); }
int GameController::CarsSkinId() { return TypedPrefs::GetInt(PrefKey::CarSkinID, 0); }
void GameController::CarsSkinId(int value) { TypedPrefs::SetInt(PrefKey::CarSkinID, value); }
int GameController::EnvironmentSkinId() { return TypedPrefs::GetInt(PrefKey::EnvironmentSkinID, 0); }
void GameController::EnvironmentSkinId(int value) { TypedPrefs::SetInt(PrefKey::EnvironmentSkinID, value); }
int GameController::CoinsCount() { return TypedPrefs::GetInt(PrefKey::CoinsCountID, 0); }

// The balance is stored before the event is raised, so a listener that reads CoinsCount sees the
// new amount. The event is raised even when the value is unchanged.
void GameController::CoinsCount(int value) {
    TypedPrefs::SetInt(PrefKey::CoinsCountID, value);
    coinsChanged.Invoke(value);
}

// Reading has side effects. An out-of-range value is written back corrected, so -3 becomes 0 and
// 120000 becomes 99999, and the next read finds nothing to warn about. The generated levels are
// told the reach on every read, not just after a change.
int GameController::Unlock_ChallengeLevelId() {
    const int stored = Prefs::GetInt(kUnlockChallengeKey, 0);
    const int value = std::clamp(stored, 0, kMostUnlockedChallenge);
    if (value != stored) {
        Log::Warning("GameController: stored challenge unlock " + std::to_string(stored) + " is out of range; " +
                     std::to_string(value) + " is used");
        Prefs::SetInt(kUnlockChallengeKey, value);
    }
    if (instance && instance->levelDatabase && instance->levelDatabase->endlessChallenges)
        instance->levelDatabase->endlessChallenges->Reach(value);
    return value;
}
void GameController::Unlock_ChallengeLevelId(int value) {
    Prefs::SetInt(kUnlockChallengeKey, value);
    Unlock_ChallengeLevelId();  // the clamp, and the generated levels' reach
}

// ---- lifecycle
// ------------------------------------------------------------------------------------------------

void GameController::ResetState() {
    // Deleting the timer stops further ticks, and raising the generation below silences a callback
    // of that timer which is still due in the current frame. Both come before the fields are
    // reset, so an old tick cannot change the fresh values.
    if (timeCountDownTimer)
        if (TimerManager* timers = TimerManager::Instance()) timers->DeleteTimer(timeCountDownTimer);
    ++countdownGeneration;
    instance = nullptr;
    isActive = true;
    isStartStage = false;
    StartStage = false;
    isGameStage = false;
    WinStage = false;
    isReturnActive = true;
    isActiveTimeCountDown = false;
    curTimeCountDown = 0.0f;
    maxTimeCountDown = kDefaultMaxTimeCountDown;
    curStepRemain = 0;
    maxStepRemain = kDefaultMaxStepRemain;
    HadUseTime = 0.0f;
    useAddTimeCountDownPropCount = 0.0f;
    getCoinAmount = 0;
    remainingCars = 0;
    IsReduceCar = 0;
    IsHyaline = 0;
    levelType = LevelType::main;
    timeCountDownTimer.reset();
    characterSkinProduct.reset();
    environmentSkinProduct.reset();
    TurnsAfterRewardVideo = kStartTurnsAfterRewardVideo;
}

void GameController::Awake() {
    // Every class with static game state, this one included, starts afresh with the scene.
    StaticResets::RunAll();
    // The lambda reads levelType when it is called, so a report carries the type in play at that
    // moment.
    MiniManage::levelTypeName = [] { return levelType == LevelType::challenge ? "challenge" : "main"; };
    // Must follow RunAll, because ResetState is among the resets it runs and clears instance.
    instance = this;
}

void GameController::OnDestroy() {
    // A newer controller may already have taken over instance; destroying the old one late must
    // not clear it.
    if (instance == this) instance = nullptr;
}

void GameController::OnEnable() {
    // The returned id is the only handle for removing the condition again, so it is kept for
    // OnDisable.
    interstitialConditionId =
        ADManager::AddExtraInterstitialCondition(&GameController::ExtraInterstitialCondition);
    if (SkinStore* store = SkinStore::Instance())
        productSelectedId = store->productSelected.Add(&GameController::OnProductSelected);
}

void GameController::OnDisable() {
    ADManager::RemoveExtraInterstitialCondition(interstitialConditionId);
    if (SkinStore* store = SkinStore::Instance()) store->productSelected.Remove(productSelectedId);
    // Zero means not subscribed. Start tests for it before adding the handler, so one selection is
    // not handled twice.
    productSelectedId = 0;
}

void GameController::Start() {
    instance = this;
    TurnsAfterRewardVideo = kStartTurnsAfterRewardVideo;
    CurrentLevelId(0);
    ActualLevelId(0);
    // The selected skins are stored before LevelController::Init and StartLevel, so the first
    // level's objects can already be made from them.
    if (SkinStore* store = SkinStore::Instance()) {
        // The store may have been created after this component was enabled.
        if (productSelectedId == 0)
            productSelectedId = store->productSelected.Add(&GameController::OnProductSelected);
        if (auto car = store->SelectedCarSkin(); car && car->type == ProductType::CarSkin) {
            characterSkinProduct = car;
            Log::Info("当前车辆皮肤 " + car->name);
        }
        environmentSkinProduct = store->SelectedEnvironmentSkin();
    } else {
        Log::Warning("GameController: no skin store; the level's objects come from the default lookups");
    }
    LevelController::Init();
    StartLevel(ActualLevelId(), true);
    IsStartStage(false);
    WinStage = false;
    // With the default limits of 600 seconds and 1000 steps these setters only refresh the HUD; a
    // limit of zero or less would also take their offer branch.
    CurTimeCountDown(maxTimeCountDown);
    HadUseTime = 0.0f;
    CurStepRemain(maxStepRemain);
    MiniManage::showBannerAd(true);
    ScreenSignals::audioSettingsApply.Invoke();
}

// ---- starting levels
// ------------------------------------------------------------------------------------------

void GameController::StartLevel(int levelId, bool withLogo) {
    const Level* level = GetLevel(levelId);
    // An unknown id leaves the level on show and the camera as they are.
    if (!level) return;
    if (withLogo)
        LevelController::InitLevelWithLogo(*level);
    else
        LevelController::InitLevel(*level);
    if (CameraController::instance) CameraController::instance->Init(*level);
}

// Only the type is set here. The run begins at whatever CurrentLevelId holds, which is 0 after
// start-up or a return to the menu.
void GameController::StartGame_MainType() {
    levelType = LevelType::main;
    StartGame();
}

void GameController::StartGame_ChallengeType(int lv) {
    // Ids run from 0 up to and including the unlocked one, and must also lie inside the list,
    // since the stored unlock can exceed the number of levels present.
    if (lv < 0 || lv > Unlock_ChallengeLevelId() || lv >= LevelDatabase().ChallengeLevelsCount()) {
        Log::Warning("GameController: challenge level " + std::to_string(lv) + " is not unlocked");
        return;
    }
    EnsureChallengeLevel(lv);
    // StartGame reads the type and the id from the shared state, so both are switched before the
    // call and the old pair is kept for a refusal.
    const LevelType previousType = levelType;
    const int previousId = CurrentLevelId();
    levelType = LevelType::challenge;
    CurrentLevelId(lv);
    StartGame();
    // A refused start leaves the run as it was, so the menu's play button still starts main level 0; the
    // lack-of-stamina panel keeps the asked-for level for its video.
    if (!isGameStage) {
        // StartGame returns no result. It sets isGameStage only once it is past its refusals, and
        // ReturnMainInterface clears it, so a false value here means that nothing was started.
        levelType = previousType;
        CurrentLevelId(previousId);
        if (LackOfStrengthUI* lack = LackOfStrengthUI::Instance(); lack && lack->IsShowPanel())
            lack->HoldChallengeStart(lv);
    }
}

void GameController::StartGame() {
    MiniManage::showBannerAd(false);
    ScreenSignals::audioSettingsApply.Invoke();
    // A start and a return to the menu both clear isActive, and the return's delayed step sets it
    // again. In between, a start is dropped if the spawner also reports the level as finished.
    if (!isActive && LevelObjectsSpawner::CheckLevelIsFinish()) return;
    // The stamina check comes before anything changes, so a refused start leaves the menu as it was (the
    // tap on the clear table included, which needs the spawner's finish flags).
    if (!SpendStamina()) return;
    LevelObjectsSpawner::isFinishCar = false;
    LevelObjectsSpawner::isFinishObstacle = false;
    getCoinAmount = 0;
    // Besides fading out the start panel, this clears StartStage, which ReturnMainInterface had
    // set; from here on a skin change treats the cars and obstacles as a level in play.
    IsStartStage(false);
    isGameStage = true;
    LevelController::InitLevelWithTransition(CurrentLevelId());
    isActive = false;
    if (GameStatesUI* hud = Hud()) hud->ResetPropButtonClickCount();
    MiniManage::ReportEvent("button", "MainPanel", "PlayButton", "0");
}

void GameController::ResetGame(const Level& level) {
    // The maxima are copied first because the setters below refill from them, and
    // GetFinishLevelStepRemain later subtracts from maxStepRemain.
    maxTimeCountDown = level.MaxTimeCountDown();
    maxStepRemain = level.MaxStepRemain();
    CurTimeCountDown(maxTimeCountDown);
    HadUseTime = 0.0f;
    CurStepRemain(maxStepRemain);
    IsReduceCar = 0;
    IsHyaline = 0;
    getCoinAmount = 0;
    // The props are filed under CurrentLevelId, not under the level passed in, so the id must
    // already be that of this level. Loading comes before the HUD refresh, which would otherwise
    // show the previous level's props.
    DataManager::LoadPropInfors(level.propInfor(), LevelName(CurrentLevelId()));
    if (GameStatesUI* hud = Hud()) {
        hud->IsShowPanel(true);
        hud->PropFrameFresh();
        // A new level's props answer (each by its uses) until its drag-car tutorial, if any, turns them off.
        hud->SetPropButtonEnable(true);
    }
}

void GameController::ResetGame(int lv) {
    const Level* level = GetLevel(lv);
    // The level is looked up before anything is written, so an unknown id leaves the running
    // limits and props untouched.
    if (!level) return;
    Log::Info("重新关卡   " + LevelName(lv));
    maxTimeCountDown = level->MaxTimeCountDown();
    maxStepRemain = level->MaxStepRemain();
    CurTimeCountDown(maxTimeCountDown);
    HadUseTime = 0.0f;
    CurStepRemain(maxStepRemain);
    if (GameStatesUI* hud = Hud()) hud->IsShowPanel(true);
    DataManager::LoadPropInfors(level->propInfor(), LevelName(lv));
    // The replay gives every use back; the buttons say so.
    if (GameStatesUI* hud = Hud()) {
        hud->PropFrameFresh();
        for (int i = 0; i < Level::kPropCount; ++i) hud->ResetPropButton(i, false);
    }
}

// ---- the run
// --------------------------------------------------------------------------------------------------

Routine GameController::FinishLevel() {
    // Every car reaching its road's end may ask for the win once the last parked car has left; the first
    // request wins the level, later ones find it already won.
    if (LevelController::isFinish) {
        Log::Info("GameController: the level is already won");
        co_return;
    }
    // Set before the first co_await: another car may ask for the win while this routine is
    // suspended, and it must find the latch closed.
    LevelController::isFinish = true;
    LevelObjectsSpawner::freshHyaline();
    if (GameStatesUI* hud = Hud()) hud->IsShowPanel(false);
    // The countdown stops before the waits below, so time cannot run out and raise an offer on a
    // level that is already won.
    IsActiveTimeCountDown(false);
    co_await LevelObjectsSpawner::HideBounceObstacles(true);
    co_await WaitForSeconds{kWinObstaclesSettle};

    const int id = CurrentLevelId();
    // For main levels, ids 0 to 2 try to move straight on, which costs stamina again, and id 3
    // opens the win screen. An id outside 0 to 3 opens nothing.
    if (levelType == LevelType::challenge) {
        UnlockNextChallenge();
        OpenWinScreen();
    } else if (id >= 0 && id < kMainRunLength - 1) {
        NextLevelNew();
    } else if (id == kMainRunLength - 1) {
        OpenWinScreen();
    }
}

void GameController::NextLevelNew() {
    // After the last level of a run (reached by a skip and its lucky box) the run ends as a won run ends:
    // there is no level to start, so no stamina is spent.
    if (!HasNextLevel()) {
        Log::Info("GameController: " + LevelName(CurrentLevelId()) + " was the run's last level");
        OpenWinScreen();
        return;
    }
    // Stamina is paid before the id moves or the next level is built.
    if (SpendStamina()) {
        isGameStage = true;
        IsStartStage(false);
        CalculateNextLevel();
        RecordManager::StartRecord();
        return;
    }
    // On a refusal the id still moves on, though no level is built. After winning id 1 without
    // enough stamina the stored id is 2, and a later StartGame begins there unless a return to the
    // menu has set it to 0.
    CurrentLevelId(CurrentLevelId() + 1);
    ClearStaminaFlag();
}

// Names the challenge type outright, so it works while levelType is still main, as in
// StartGame_ChallengeType. It asks the database directly because GetLevel would log an error for a
// level that is merely not made yet.
void GameController::EnsureChallengeLevel(int id) {
    // A generated level asked for before the frames' slices made it is made now: one level, at most once.
    if (!LevelDatabase().GetLevel(id, LevelType::challenge) && LevelDatabase().endlessChallenges)
        LevelDatabase().endlessChallenges->MakeNow(id);
}

void GameController::CalculateNextLevel() {
    // The latch has to open before the next level begins; left closed, FinishLevel would take that
    // level as already won and SkipLevel would refuse it.
    LevelController::isFinish = false;
    // The end of the run is not checked here, so the caller must know that a next level exists, as
    // NextLevelNew does through HasNextLevel. The id moves first because both calls below read it.
    CurrentLevelId(CurrentLevelId() + 1);
    if (levelType == LevelType::challenge) EnsureChallengeLevel(CurrentLevelId());
    LevelController::InitLevelWithTransition(CurrentLevelId());
}

void GameController::SkipLevel() {
    // The level ends here: its countdown and limits stop at once, an offer the video answered under goes
    // with it, and neither the win routine nor a lose screen can follow. The video may answer late, after
    // the level was won or once the player has gone home: then there is nothing to skip.
    if (LevelController::isFinish || !isGameStage) {
        Log::Info("GameController: no level in play to skip");
        return;
    }
    // Closing the latch first makes a win request from a car still driving out return at once.
    LevelController::isFinish = true;
    IsActiveTimeCountDown(false);
    if (GameStatesUI* hud = Hud()) {
        hud->CloseOffers();
        hud->IsShowPanel(false);
    }
    if (levelType == LevelType::challenge) UnlockNextChallenge();
    // While this is false, ReturnMainInterface does nothing, so the player cannot go home until it
    // is set again.
    isReturnActive = false;
    // The hiding runs alongside and is not awaited; the finish below starts in the same frame.
    if (Behaviour* runner = Runner()) runner->StartCoroutine(LevelObjectsSpawner::HideBounceCars(true));
    // This is the LevelController's own finish, not the win routine of the same name in this
    // class, which would stop at the closed latch.
    LevelController::FinishLevel();
}

void GameController::ReplayLevel() { LevelController::ReplayLevel(); }

void GameController::ReturnMainInterface(bool) {
    if (!isReturnActive) return;
    // Reported before the id is set to 0 further down. The name counts from 1, so id 2 is sent as
    // "ReturnHomeButton_lv3".
    MiniManage::ReportEvent("button", "GamePanel", "ReturnHomeButton_lv" + std::to_string(CurrentLevelId() + 1),
                            "0");
    // Assigned directly because the setter would also start the panel's fade-in and touch
    // isStartStage; here the fade is one of the delayed steps below.
    StartStage = true;
    isGameStage = false;
    UITouchHandler::Enabled = false;
    ScreenSignals::replayButtonVisibility.Invoke(false);
    ScreenSignals::skipButtonVisibility.Invoke(false);
    ScreenSignals::mainUIBtn.Invoke(true);
    ScreenSignals::levelLabel.Invoke(0, false);
    LevelController::HideEnvironment();
    if (LackOfStrengthUI* lack = LackOfStrengthUI::Instance()) lack->IsShowPanel(false);
    if (LuckyBoxUI* luckyBox = LuckyBoxUI::Instance()) luckyBox->IsShowPanel(false);
    // A skipped level's panel left for home pays its coins, once; the win stage ends with the level.
    if (EnvironmentController* environment = LevelController::Environment) environment->CloseWinPanel();
    WinStage = false;
    if (WinGameUI* win = WinGameUI::Instance()) win->ShowWinPanelEvent(false);
    if (LoseGameUI* lose = LoseGameUI::Instance()) lose->ShowLosePanelEvent(false);
    IsActive(false);
    CurrentLevelId(0);
    ActualLevelId(0);

    const Level* level = GetLevel(0);
    // The steps below share one delay, the spawner's own plus 0.1, so the menu is rebuilt only
    // after the level's objects have had their time to leave.
    const float delay = LevelObjectsSpawner::GetDelayTime() + kReturnExtraDelay;
    After(delay, [] { IsActive(true); });
    // Without a level 0 only the three steps that need it are left out; the menu still becomes
    // active and its panel still fades in. The lambdas hold a plain pointer, so the level must
    // outlive the delay.
    if (level) {
        After(delay, [level] {
            if (LevelController::Environment) LevelController::Environment->NewLevelTransition(*level);
        });
        After(delay, [level] {
            if (EnvironmentStartPanel* panel = StartPanel()) panel->Init(*level, true);
        });
        After(delay, [level] {
            if (CameraController::instance) CameraController::instance->ChangeAngleToMenuPosition(*level);
        });
    }
    After(delay, [] { ClearStaminaFlag(); });
    After(delay, [] {
        if (EnvironmentStartPanel* panel = StartPanel()) panel->FadeIn(kStartPanelFade, 0.0f);
    });

    MiniManage::showBannerAd(true);
    if (GameStatesUI* hud = Hud()) hud->IsShowPanel(false);
    ScreenSignals::returnedHome.Invoke();
    if (TutorialUI* tutorial = TutorialUI::Instance()) tutorial->IsShowDragCarTutorial(false);
}

// ---- coins and skins
// ------------------------------------------------------------------------------------------

void GameController::CollectCoins(int amount) {
    // The sum is made in 64 bits, where two ints cannot overflow, and then limited: 2147483640
    // plus 100 is stored as 2147483647 instead of wrapping to a negative balance.
    const long long balance = static_cast<long long>(CoinsCount()) + amount;
    CoinsCount(static_cast<int>(std::clamp<long long>(balance, INT_MIN, INT_MAX)));
}

void GameController::SpendCoins(int amount) {
    // The limit is the range of int, not zero: spending 50 from 30 stores -20. A caller that must
    // not go into debt has to compare the price with CoinsCount first.
    const long long balance = static_cast<long long>(CoinsCount()) - amount;
    CoinsCount(static_cast<int>(std::clamp<long long>(balance, INT_MIN, INT_MAX)));
}

void GameController::SetCarSkin(std::shared_ptr<const SkinProduct> product) {
    if (!product) return;
    // Stored before the pools are rebuilt below, so the new pools can be filled from the new skin.
    characterSkinProduct = product;
    CarsSkinId(product->id);
    // Read before the pools go, since deleting them takes the cars along. Together with an empty
    // parked list it later tells a table whose last cars were driving off from one that had no
    // cars at all.
    const bool carsOnTable = !LevelObjectsSpawner::IsMovablesEmpty();
    // Only the cars still parked come back, where they stood: a car that has left stays gone. The list never
    // keeps cars of the old pools, which die with them.
    const std::vector<ParkedCar> parked =
        StartStage ? std::vector<ParkedCar>{} : LevelObjectsSpawner::ParkedCars();
    LevelPoolHandler::DeleteMovablesPools();
    LevelPoolHandler::InitMovablePools();
    LevelObjectsSpawner::RespawnParkedCars(parked);
    // The last cars were on their way out: the level is won as they would have won it.
    if (!StartStage && carsOnTable && parked.empty() && !LevelController::isFinish && LevelController::instance)
        LevelController::instance->StartCoroutine(FinishLevel());
}

void GameController::SetEnvironmentSkin(std::shared_ptr<const SkinProduct> product) {
    if (!product) return;
    environmentSkinProduct = product;
    EnvironmentSkinId(product->id);
    LevelController::ResetEnvironment();
    const bool carsOnTable = !LevelObjectsSpawner::IsMovablesEmpty();
    LevelPoolHandler::DeleteObstaclePools();
    LevelPoolHandler::InitObstaclePools();
    // Obstacles return only to a level that still has cars. In the menu, or on a cleared table,
    // the new pools simply wait for the next spawn.
    if (!StartStage && carsOnTable) LevelObjectsSpawner::SpawnObstacles(true);
}

// Routes a selection by its type; a product of another type is ignored.
void GameController::OnProductSelected(std::shared_ptr<const SkinProduct> product) {
    if (!product) return;
    if (product->type == ProductType::EnvironmentSkin)
        SetEnvironmentSkin(std::move(product));
    else if (product->type == ProductType::CarSkin)
        SetCarSkin(std::move(product));
}

// ---- gates, results, shortcuts
// --------------------------------------------------------------------------------

bool GameController::ExtraInterstitialCondition() {
    // The counter starts at 5, so the gate is open right after start-up; at 4 or less it refuses.
    if (TurnsAfterRewardVideo > 4) return true;
    Log::Info("插页广告自定义条件成立: 激励视频后只过了 " + std::to_string(TurnsAfterRewardVideo) + " 回合");
    return false;
}

Routine GameController::TransferToLuckyBox() {
    // WinStage stays as it was for these 1.5 seconds, and the panel is then asked for with a
    // further delay of 1.0, about 2.5 seconds in all.
    co_await WaitForSeconds{kLuckyBoxTransfer};
    WinStage = false;
    if (LuckyBoxUI* luckyBox = LuckyBoxUI::Instance())
        luckyBox->ShowPanelLater(true, kLuckyBoxDelay);
    else
        Log::Warning("GameController: no lucky box panel to open");
}

std::string GameController::GetFinishLevelTime() {
    // The cast drops the fraction, so 75.9 seconds counts as 75.
    return StrengthUI::CheckTimeToString(static_cast<int>(HadUseTime));
}

// Gives the steps used, not those left: a limit of 1000 with 988 remaining yields "12".
std::string GameController::GetFinishLevelStepRemain() { return std::to_string(maxStepRemain - curStepRemain); }

void GameController::PreviousLevel() {
    // ActualLevelId leads and CurrentLevelId is set to match. At id 0 there is nothing earlier, so
    // level 0 is started again. StartStage doubles as the logo flag, so the logo variant is used
    // in the menu.
    if (ActualLevelId() > 0) ActualLevelId(ActualLevelId() - 1);
    CurrentLevelId(ActualLevelId());
    StartLevel(ActualLevelId(), StartStage);
}

void GameController::FirstLevel() {
    ActualLevelId(0);
    CurrentLevelId(0);
    StartLevel(0, StartStage);
}

void GameController::PrevLevelDev() {
    // PreviousLevel does not remove the level on show, so that is done first.
    LevelController::DestroyLevel();
    PreviousLevel();
}

void GameController::FirstLevelDev() {
    LevelController::DestroyLevel();
    FirstLevel();
}

// ---- setters
// --------------------------------------------------------------------------------------------------

void GameController::StartStageEvent(bool value) {
    // Both flags are kept equal here; they differ only where StartStage is set alone, as on a
    // return to the menu.
    isStartStage = value;
    StartStage = value;
    ScreenSignals::settingButtonImage.Invoke(value);
    EnvironmentStartPanel* panel = StartPanel();
    if (!value) {
        if (panel) panel->FadeOut(kStartPanelFade);
        return;
    }
    WinStage = false;
    // Only the fade-in waits, giving the spawner's objects time to clear; the fade-out above
    // starts at once.
    const float delay = LevelObjectsSpawner::GetDelayTime();
    if (panel) panel->FadeIn(kStartPanelFade, delay);
}

void GameController::IsActiveTimeCountDownEvent(bool value) {
    TimerManager* timers = TimerManager::Instance();
    // An earlier timer is always removed first, so switching the countdown on twice leaves one
    // timer and time does not run at double speed.
    if (timeCountDownTimer) {
        if (timers) timers->DeleteTimer(timeCountDownTimer);
        timeCountDownTimer.reset();
    }
    const int generation = ++countdownGeneration;
    if (value) {
        if (timers) {
            timeCountDownTimer = timers->AddTimer(
                [generation] {
                    // The completion callback ends the countdown once the time is used up; with
                    // time left it does nothing.
                    if (generation == countdownGeneration && curTimeCountDown <= 0.0f)
                        IsActiveTimeCountDown(false);
                },
                0.0f, true,
                [generation] {
                    if (generation != countdownGeneration) return;
                    const float step = Time::deltaTime();
                    // The setter does the HUD update and the zero check, so each tick goes through
                    // it. HadUseTime is summed separately and stays right even if curTimeCountDown
                    // is raised during the level.
                    CurTimeCountDown(curTimeCountDown - step);
                    HadUseTime += step;
                });
        } else {
            Log::Error("GameController: no TimerManager; the countdown cannot run");
        }
    }
    isActiveTimeCountDown = value;
}

void GameController::CurTimeCountDownEvent(float value) {
    curTimeCountDown = value;
    // Runs for every write at or below zero, not just on the crossing, so the offer may be asked
    // for more than once before the countdown stops.
    if (value <= 0.0f) {
        Log::Info("时间到");
        if (!DataManager::judgeProp(2, true))
            if (GameStatesUI* hud = Hud()) hud->IsShowAddTimeCountDownEvent(true);
    }
    // The cast cuts towards zero: 59.9 shows as 59, and a last tick that overshoots to -0.01 shows
    // as 0.
    if (GameStatesUI* hud = Hud()) hud->ChangeCurTimeCountDown(static_cast<int>(curTimeCountDown));
}

void GameController::CurStepRemainEvent(int value) {
    // Stored before the prop check and the HUD calls, so any of them that reads the counter sees
    // the new value. Reaching zero stops nothing here; it only opens the offer when judgeProp
    // returns false.
    curStepRemain = value;
    if (value <= 0 && !DataManager::judgeProp(0, true))
        if (GameStatesUI* hud = Hud()) hud->IsShowAddStepEvent(true);
    if (GameStatesUI* hud = Hud()) hud->ChangeStepRemain(curStepRemain);
}

namespace {
// Only the initialiser matters: it registers ResetState during static initialisation, before a
// scene's Awake calls RunAll. Without it this class would keep its state from one scene to the
// next.
[[maybe_unused]] const bool registered = StaticResets::Add("GameController", &GameController::ResetState);
}  // namespace
