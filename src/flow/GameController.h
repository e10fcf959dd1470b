#pragma once
// The state of the game as the player moves through it, and the moves between levels. A main game is a run
// of four main levels (ids 0..3): winning one of the first three leads straight into the next, the win
// screen comes after the fourth, and the run always starts again at id 0 after start-up or a return to the
// menu. A challenge game is one challenge level; winning it unlocks the next.
//
// One component in the game scene; nearly all its state is static so every part reads and writes it without
// a reference. The static state is reset when the component is created (the game scene is built); the
// start-up sequence runs before its first frame. Properties with side effects are a getter and a setter of
// the same name, the setter running the operation named after it with Event (CurStepRemain ->
// CurStepRemainEvent).

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "level/GameConfigurations.h"
#include "level/LevelDatabase.h"

class Level;
class Material;
class Timer;
struct SkinProduct;

class GameController : public Behaviour {
public:
    // Content set by the scene.
    std::shared_ptr<const ::LevelDatabase> levelDatabase;
    ::GameConfigurations gameConfigurations;
    std::shared_ptr<Material> hyalineMaterial;

    // The content of `instance`; an empty database and tuning (logged once) while there is none.
    static const ::LevelDatabase& LevelDatabase();
    static const ::GameConfigurations& GameConfigurations();
    static std::shared_ptr<Material> HyalineMaterial();

    // ---- static state, with the values of a freshly built scene
    // --------------------------------------------
    static WeakRef<GameController> instance;
    static bool isActive;               // true: the main menu may start a game
    static bool isStartStage;           // false
    static bool StartStage;             // false; ReturnMainInterface sets it alone
    static bool isGameStage;            // false
    static bool WinStage;               // false
    static bool isReturnActive;         // true
    static bool isActiveTimeCountDown;  // false
    static float curTimeCountDown;      // seconds left
    static float maxTimeCountDown;      // 600
    static int curStepRemain;
    static int maxStepRemain;  // 1000
    static float HadUseTime;   // seconds spent in the level
    static float useAddTimeCountDownPropCount;
    static int getCoinAmount;    // coins of the current level
    static int remainingCars;    // cars that have not yet earned their coin
    static int IsReduceCar;      // pending shorten uses
    static int IsHyaline;        // pending transparent uses
    static LevelType levelType;  // main
    static std::shared_ptr<Timer> timeCountDownTimer;
    static std::shared_ptr<const SkinProduct> characterSkinProduct;
    static std::shared_ptr<const SkinProduct> environmentSkinProduct;
    static int TurnsAfterRewardVideo;  // 5 at start-up

    static constexpr float kDefaultMaxTimeCountDown = 600.0f;
    static constexpr int kDefaultMaxStepRemain = 1000;
    static constexpr int kMainRunLength = 4;
    static constexpr int kStartTurnsAfterRewardVideo = 5;
    static constexpr const char* kUnlockChallengeKey = "Unlock_ChallengeLevelId";
    // No player gets this far (a level a minute for two months); a stored counter past it, or below 0, was
    // not written by the game and is clamped.
    static constexpr int kMostUnlockedChallenge = 99999;

    // ---- properties --------------------------------------------------------------------------------------
    static bool IsActive() { return isActive; }
    static void IsActive(bool value) { isActive = value; }
    static bool IsStartStage() { return isStartStage; }
    static void IsStartStage(bool value) { StartStageEvent(value); }
    static bool IsReturnActive() { return isReturnActive; }
    static void IsReturnActive(bool value) { isReturnActive = value; }
    static bool IsActiveTimeCountDown() { return isActiveTimeCountDown; }
    static void IsActiveTimeCountDown(bool value) { IsActiveTimeCountDownEvent(value); }
    static float CurTimeCountDown() { return curTimeCountDown; }
    static void CurTimeCountDown(float value) { CurTimeCountDownEvent(value); }
    static int CurStepRemain() { return curStepRemain; }
    static void CurStepRemain(int value) { CurStepRemainEvent(value); }
    static int GetCoinAmount() { return getCoinAmount; }
    static const std::shared_ptr<const SkinProduct>& CharacterSkinProduct() { return characterSkinProduct; }
    static const std::shared_ptr<const SkinProduct>& EnvironmentSkinProduct() { return environmentSkinProduct; }

    // Stored values (typed preference store, PrefKey).
    static int CurrentLevelId();
    static void CurrentLevelId(int value);
    static int ActualLevelId();
    static void ActualLevelId(int value);
    static int CarsSkinId();
    static void CarsSkinId(int value);
    static int EnvironmentSkinId();
    static void EnvironmentSkinId(int value);
    static int CoinsCount();
    static void CoinsCount(int value);
    // Plain preference store, "Unlock_ChallengeLevelId": the highest challenge index the player may start.
    // Reading it also tells the generated challenge levels how far the player can reach.
    static int Unlock_ChallengeLevelId();
    static void Unlock_ChallengeLevelId(int value);

    // Raised after the coin balance changed, with the new balance (the home screen's coin label listens).
    static Event<int> coinsChanged;

    // ---- operations --------------------------------------------------------------------------------------
    static void StartGame_MainType();
    // Only for lv <= Unlock_ChallengeLevelId and inside the challenge list; other values are refused
    // (logged).
    static void StartGame_ChallengeType(int lv);
    // Challenge level `id` exists when it is reachable: a generated one not made yet is made at once.
    static void EnsureChallengeLevel(int id);
    static void StartGame();
    static void StartLevel(int levelId, bool withLogo);
    // Full level start: limits, props and the level's coins.
    static void ResetGame(const Level& level);
    // Replay of the same level: limits and props; pending prop uses and the level's coins stay.
    static void ResetGame(int lv);
    // The win routine; run on the level lifecycle's component (needs no GameController).
    static Routine FinishLevel();
    static void NextLevelNew();
    static void CalculateNextLevel();
    static void SkipLevel();
    static void ReplayLevel();
    static void ReturnMainInterface(bool flag);
    static void CollectCoins(int amount);
    static void SpendCoins(int amount);
    static void SetCarSkin(std::shared_ptr<const SkinProduct> product);
    static void SetEnvironmentSkin(std::shared_ptr<const SkinProduct> product);
    static void OnProductSelected(std::shared_ptr<const SkinProduct> product);
    // The interstitial gate: true once five turns passed since the last rewarded video.
    static bool ExtraInterstitialCondition();
    static Routine TransferToLuckyBox();
    // "m:ss" of the time spent in the level, and the steps used in decimal.
    static std::string GetFinishLevelTime();
    static std::string GetFinishLevelStepRemain();
    // Development shortcuts of the main menu.
    static void PreviousLevel();
    static void FirstLevel();
    static void PrevLevelDev();
    static void FirstLevelDev();

    // The setters' operations.
    static void StartStageEvent(bool value);
    static void IsActiveTimeCountDownEvent(bool value);
    static void CurTimeCountDownEvent(float value);
    static void CurStepRemainEvent(int value);

    // The level with this id under the current level type, or null (logged).
    static const Level* GetLevel(int id);

    // Back to the state of a fresh scene, with the static state of the facades and panels the flow drives
    // (analytics, ads, recording, settings switches, menu button switch, prop inventory).
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int interstitialConditionId = -1;
    Event<std::shared_ptr<const SkinProduct>>::Id productSelectedId = 0;
};
