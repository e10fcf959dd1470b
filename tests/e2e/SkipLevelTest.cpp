// Skipping a level by video, as a player does it with taps on the real game scene: the skip stops the
// level's clock and step limit at once, pays its coins once when the player takes them, no lose screen can
// follow, the way home answers on the lucky box, the run after its last level ends on the win screen
// without spending stamina, and nothing under an open offer answers.

#include <algorithm>
#include <memory>
#include <string>

#include "E2eScene.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentWinPanel.h"
#include "flow/GameController.h"
#include "layouts/ScreenPoint.h"
#include "platform/NativeHost.h"
#include "platform/ScriptedHost.h"
#include "progression/LoseGameUI.h"
#include "progression/LuckyBoxUI.h"
#include "progression/StrengthUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "screens/ChallengeUI.h"
#include "screens/SettingUI.h"

namespace {

// Three cars side by side, noses up, each free to leave.
std::string SkipLevel(int steps, int seconds) {
    return R"({"size": {"x": 13, "y": 14}, "maxStepRemain": )" + std::to_string(steps) +
           R"(, "maxTimeCountDown": )" + std::to_string(seconds) + R"(, "movableObjects": [
    {"element": 0, "position": {"x": 1, "y": 2}, "angle": 0},
    {"element": 0, "position": {"x": 5, "y": 2}, "angle": 0},
    {"element": 0, "position": {"x": 9, "y": 2}, "angle": 0}
  ]})";
}

constexpr int kCars = 3;
// Longer than the level's countdown: whatever still counted it would run out within this wait.
constexpr float kPastTheCountdown = 20.0f;

bool Playable() {
    return LevelController::CurrentLevel && UITouchHandler::Enabled && GameController::isActiveTimeCountDown &&
           LevelObjectsSpawner::MovablesCount() == kCars &&
           std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) { return car->isActive; });
}

bool LuckyBoxShown() { return LuckyBoxUI::Instance() && LuckyBoxUI::Instance()->IsShowPanel(); }
bool LoseShown() { return LoseGameUI::Instance()->IsShowPanel(); }
bool WinShown() { return WinGameUI::Instance()->IsShowPanel(); }
bool TimeOfferOpen() { return GameStatesUI::Instance()->IsShowAddTimeCountDown(); }
int Stamina() { return StrengthUI::Instance()->curStrength; }

struct SkipRun {
    explicit SkipRun(int steps = 30, int seconds = 15) {
        folder.Write("levels/skip.json", SkipLevel(steps, seconds));
        folder.Write("levels/database.json", e2e::Database("skip.json"));
        scene = std::make_unique<e2e::GameSceneRun>(folder.path(), host);
        EXPECT_TRUE(scene->built);
        EXPECT_TRUE(Home());
    }

    bool Home() {
        return scene->AdvanceUntil(
                   [] {
                       return GameController::StartStage && GameController::isActive && UITouchHandler::Enabled;
                   },
                   20.0f) &&
               (scene->runner.AdvanceSeconds(UITouchHandler::kStartDelay), true);
    }

    // A tap on a screen-space widget by its object name; false when it is not on the screen.
    bool Tap(const std::string& name) {
        const auto point = ScreenPoint::CentreOf(name);
        if (!point) return false;
        scene->runner.Tap(*point);
        return true;
    }

    // A tap on a world-space button lying over the lot, where the camera shows it.
    bool TapOnLot(GameObject* button) {
        if (!button || !button->activeInHierarchy()) return false;
        const auto corners = button->GetComponent<RectTransform>()->GetWorldCorners();
        const Vector3 screen = CameraController::MainCamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        scene->runner.Tap({screen.x, screen.y});
        return true;
    }

    bool Play() { return Tap("MainPlayButton_N") && UntilPlayable(); }
    bool UntilPlayable() { return scene->AdvanceUntil(Playable, 15.0f); }

    // The skip button shows once the player has moved a car: the first car drives out.
    bool MoveACar() {
        MovableController& car = *LevelObjectsSpawner::GetCar(0);
        scene->DragCar(car, {0, 0, 1});
        return scene->AdvanceUntil([&] { return car.IsFinishing; }, 3.0f) &&
               (scene->runner.AdvanceSeconds(1.0f), true);
    }

    // A car moved, then the skip button, whose video the host grants a few frames later.
    bool PressSkip() { return MoveACar() && Tap("SkipButton_N"); }
    // True once the win panel's buttons wait for the player.
    bool Skip() {
        return PressSkip() && scene->AdvanceUntil([] { return GameController::WinStage; }, 8.0f);
    }

    EnvironmentWinPanel& Panel() const { return *LevelController::Environment->GetEnvironmentWinPanel(); }

    // The panel's normal button ("直接领取"), then the lucky box.
    bool TakeCoins() {
        scene->runner.AdvanceSeconds(0.6f);  // the button's fade-in
        return TapOnLot(&Panel().getNormalButton->gameObject()) && scene->AdvanceUntil(LuckyBoxShown, 5.0f) &&
               (scene->runner.AdvanceSeconds(1.2f), true);  // the boxes fade in
    }

    // The lucky box's "不要了".
    bool LeaveLuckyBox() {
        LuckyBoxUI* box = LuckyBoxUI::Instance();
        return TapOnLot(box->GetWidgetObject(box->ForgetBoxButton));
    }

    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(true);
    e2e::ContentFolder folder;
    std::unique_ptr<e2e::GameSceneRun> scene;
};

}  // namespace

TEST(SkipLevel, TheClockStopsAtTheSkipAndItsCoinsArePaidOnceWhenTaken) {
    SkipRun run;
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.PressSkip());
    const int coins = GameController::CoinsCount();
    ASSERT_TRUE(run.scene->AdvanceUntil([] { return GameController::WinStage; }, 8.0f));
    EXPECT_FALSE(GameController::isActiveTimeCountDown);
    const float timeLeft = GameController::curTimeCountDown;
    // The panel says what it gives: the coins beside its icon and the video button's caption.
    run.scene->runner.AdvanceSeconds(0.6f);
    EXPECT_EQ(run.Panel().coinsText->text(), "+" + std::to_string(kCars));
    EXPECT_FALSE(run.Panel().getX3ButtonText->text().empty());
    EXPECT_FLOAT_EQ(run.Panel().getX3ButtonText->alpha(), 1.0f);

    // The panel waits past the level's countdown: nothing runs out under it.
    run.scene->runner.AdvanceSeconds(kPastTheCountdown);
    EXPECT_FLOAT_EQ(GameController::curTimeCountDown, timeLeft);
    EXPECT_FALSE(TimeOfferOpen());
    EXPECT_FALSE(LoseShown());
    EXPECT_EQ(GameController::CoinsCount(), coins) << "not taken yet";

    ASSERT_TRUE(run.TakeCoins());
    EXPECT_EQ(GameController::CoinsCount(), coins + kCars);
    run.scene->runner.AdvanceSeconds(kPastTheCountdown);
    EXPECT_FALSE(TimeOfferOpen());
    EXPECT_FALSE(LoseShown());

    ASSERT_TRUE(run.LeaveLuckyBox());
    ASSERT_TRUE(run.UntilPlayable());
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    const int before = GameController::CoinsCount();
    MovableController& car = *LevelObjectsSpawner::GetCar(0);
    run.scene->DragCar(car, {0, 0, 1});
    ASSERT_TRUE(run.scene->AdvanceUntil([&] { return car.IsFinishing; }, 3.0f));
    run.scene->runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(GameController::CoinsCount(), before + 1) << "the next level's first car pays its own coin only";
}

TEST(SkipLevel, TheWayHomeAnswersOnTheLuckyBoxLongAfterTheCountdownWouldHaveEnded) {
    SkipRun run;
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.Skip());
    ASSERT_TRUE(run.TakeCoins());
    run.scene->runner.AdvanceSeconds(kPastTheCountdown);
    EXPECT_FALSE(LoseShown());
    ASSERT_TRUE(run.Tap("SettingsStripButton")) << "in a level the strip button is the way home";
    EXPECT_TRUE(run.Home());
    EXPECT_FALSE(LuckyBoxShown());
    EXPECT_FALSE(LoseShown());
}

// Home while the coins still fall: the panel's coins are paid once, and the coins that land later bring up
// neither its buttons nor the lucky box at home.
TEST(SkipLevel, HomeDuringTheCoinRainPaysTheCoinsOnceAndNothingFollowsAtHome) {
    SkipRun run;
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.PressSkip());
    const int coins = GameController::CoinsCount();
    ASSERT_TRUE(run.scene->AdvanceUntil(
        [] { return GameController::isReturnActive && LevelController::Environment->collectedAmount == 0; },
        5.0f));
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    EXPECT_TRUE(run.Home());
    EXPECT_EQ(GameController::CoinsCount(), coins + kCars);
    EXPECT_FALSE(GameController::WinStage);
    EXPECT_FALSE(LuckyBoxShown());
    EXPECT_FALSE(run.Panel().IsCanvasShown());
    run.scene->runner.Tap({375.0f, 835.0f});  // the field's tap to play starts a level, and pays nothing more
    EXPECT_EQ(GameController::CoinsCount(), coins + kCars);
}

// There is no level after the last one of a run: leaving the lucky box ends the run as a won run ends, on the
// win screen whose button goes home, and no stamina is spent on a level that cannot start.
static void SkipTheLastLevel(SkipRun& run) {
    ASSERT_TRUE(run.Skip());
    ASSERT_TRUE(run.TakeCoins());
    const int stamina = Stamina();
    ASSERT_TRUE(run.LeaveLuckyBox());
    ASSERT_TRUE(run.scene->AdvanceUntil(WinShown, 3.0f));
    EXPECT_EQ(Stamina(), stamina);
    run.scene->runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(run.Tap("ReturnHomeButton_N"));
    EXPECT_TRUE(run.Home());
    EXPECT_EQ(Stamina(), stamina);
}

TEST(SkipLevel, LeavingTheLuckyBoxAfterTheLastMainLevelEndsTheRunOnTheWinScreen) {
    SkipRun run;
    ASSERT_TRUE(run.Play());
    for (int id = 0; id < GameController::kMainRunLength - 1; ++id) {
        SCOPED_TRACE("main level " + std::to_string(id));
        ASSERT_TRUE(run.Skip());
        ASSERT_TRUE(run.TakeCoins());
        ASSERT_TRUE(run.LeaveLuckyBox());
        ASSERT_TRUE(run.UntilPlayable());
        EXPECT_EQ(GameController::CurrentLevelId(), id + 1);
    }
    EXPECT_EQ(GameController::CurrentLevelId(), GameController::kMainRunLength - 1);
    SkipTheLastLevel(run);
}

// Challenge levels go on past the authored list: leaving the lucky box of the last authored one starts the
// first generated one, unlocked as a win would.
TEST(SkipLevel, LeavingTheLuckyBoxAfterTheLastAuthoredChallengeLevelStartsAGeneratedOne) {
    SkipRun run;
    ASSERT_TRUE(run.Tap("ChallengeButton_N"));
    run.scene->runner.AdvanceSeconds(1.0f);  // the map's frame, and its cells built after 0.5 s
    GameObject* cell =
        &ChallengeUI::Instance()->GetWidgetObject("CheckFrame_N")->transform().GetChild(0)->gameObject();
    const auto point = ScreenPoint::CentreOf(cell);
    ASSERT_TRUE(point);
    run.scene->runner.Tap(*point);
    ASSERT_TRUE(run.UntilPlayable());
    ASSERT_EQ(GameController::levelType, LevelType::challenge);
    ASSERT_EQ(GameController::LevelDatabase().AuthoredChallengeCount(), 1);
    ASSERT_TRUE(run.Skip());
    ASSERT_TRUE(run.TakeCoins());
    ASSERT_TRUE(run.LeaveLuckyBox());
    ASSERT_TRUE(run.scene->AdvanceUntil(
        [] {
            return LevelController::CurrentLevel && UITouchHandler::Enabled &&
                   GameController::isActiveTimeCountDown;
        },
        15.0f));
    EXPECT_EQ(GameController::levelType, LevelType::challenge);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(GameController::Unlock_ChallengeLevelId(), 1);
}

// An out-of-steps offer covers the board: the skip, the way home and the pause button under it do not
// answer; declining it loses the level as before.
TEST(SkipLevel, NothingUnderAnOpenOfferAnswers) {
    SkipRun run(1);
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.MoveACar());
    ASSERT_TRUE(GameStatesUI::Instance()->IsShowAddStep());
    run.scene->runner.AdvanceSeconds(0.6f);
    const int videos = run.host->CountOf("showRewardedVideoAd_Host");
    for (const char* button : {"SkipButton_N", "SettingsStripButton", "SettingButton_N"}) {
        SCOPED_TRACE(button);
        run.Tap(button);
        run.scene->runner.AdvanceSeconds(1.0f);
        EXPECT_EQ(run.host->CountOf("showRewardedVideoAd_Host"), videos);
        EXPECT_FALSE(GameController::StartStage);
        EXPECT_FALSE(GameController::WinStage);
        EXPECT_FALSE(SettingUI::Instance()->IsShowPanel());
        EXPECT_TRUE(GameStatesUI::Instance()->IsShowAddStep());
    }
    ASSERT_TRUE(run.Tap("NotGetAddStepPropButton_N"));
    EXPECT_TRUE(run.scene->AdvanceUntil(LoseShown, 1.0f));
}

// The skip's video answers while an offer opened meanwhile (the countdown ran out under the video): the skip
// takes the offer away with the level, and no lose screen follows.
TEST(SkipLevel, ASkipAnsweredUnderAnOfferClosesTheOffer) {
    SkipRun run(30, 6);
    run.host->answersVideos = false;
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.PressSkip());
    ASSERT_TRUE(run.scene->AdvanceUntil(TimeOfferOpen, 10.0f));
    NativeHost::SendCallback("Callback_RewardAd");
    ASSERT_TRUE(run.scene->AdvanceUntil([] { return GameController::WinStage; }, 8.0f));
    EXPECT_FALSE(TimeOfferOpen());
    run.scene->runner.AdvanceSeconds(kPastTheCountdown);
    EXPECT_FALSE(LoseShown());
    EXPECT_FALSE(TimeOfferOpen());
}

// The skip's video answers only after the player has gone home: nothing is skipped at home.
TEST(SkipLevel, ASkipAnsweredAtHomeChangesNothing) {
    SkipRun run;
    run.host->answersVideos = false;
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.PressSkip());
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    ASSERT_TRUE(run.Home());
    NativeHost::SendCallback("Callback_RewardAd");
    run.scene->runner.AdvanceSeconds(5.0f);
    EXPECT_FALSE(run.Panel().IsCanvasShown());
    EXPECT_FALSE(GameController::WinStage);
    EXPECT_TRUE(GameController::StartStage && GameController::isActive);
    EXPECT_TRUE(run.Play()) << "the play button starts a level as ever";
}
