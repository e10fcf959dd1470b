/*
 * Drives the win and lose screens through a whole game scene and checks what they pay, show,
 * report and store. A test sets the static GameController values first, then shows the screen and
 * runs a frame, because the screen takes its coins, time and steps from them. Repeated shows and
 * taps are deliberate: payment, reward and exit must each happen once. Video answers come from the
 * scene's scripted host one frame after the tap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProgressScene.h"
#include "engine/core/Log.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/LevelBest.h"
#include "puzzle/LevelController.h"

using progresstest::ProgressScene;

namespace {

// The result screens' multiply button calls the environment; a bare one serves.
void AddEnvironment() {
    // Call this after the scene is built, since the object is created in the running engine.
    LevelController::Environment = GameObject::Create("Environment")->AddComponent<EnvironmentController>();
}

// Matches the whole log text, not a fragment, and sees only what was logged during the capture's
// life, so setup before it does not count.
int InterstitialRequests(const LogCapture& log) {
    int requests = 0;
    for (const LogEntry& entry : log.entries())
        requests += entry.text == "---mini---ShowInterstitialAd---" ? 1 : 0;
    return requests;
}

}  // namespace

TEST(WinGameUI, PaysTheLevelsCoinsOnceAndTheVideoFivefoldOnceHoweverItIsTapped) {
    ProgressScene scene;
    AddEnvironment();
    WinGameUI& win = *scene.flow.win;
    GameController::CollectCoins(100);
    GameController::getCoinAmount = 12;
    LogCapture log;
    win.ShowWinPanelEvent(true);
    // The second show comes in the same frame and must add neither coins nor an interstitial: 100
    // + 12 stays 112.
    win.ShowWinPanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    win.ShowPanelEvent(true);
    ASSERT_TRUE(win.IsShowPanel());
    EXPECT_EQ(flowtest::TextOf(win, "GetCoinAmountText_N"), "12");
    EXPECT_EQ(GameController::CoinsCount(), 112);
    EXPECT_EQ(InterstitialRequests(log), 1);

    // Fivefold counts the 12 already paid: the label shows 12 * 5 = 60, but only the other 48 are
    // added, 112 + 48 = 160.
    flowtest::Click(win, "GetMulCoinButton_N");

    scene.flow.runner.AdvanceFrames(1);  // the host answers on the next frame
    EXPECT_EQ(flowtest::TextOf(win, "GetCoinAmountText_N"), "+60");
    EXPECT_EQ(GameController::CoinsCount(), 160);
    EXPECT_FALSE(win.mulButtonActive);
    flowtest::Click(win, "GetMulCoinButton_N");
    scene.flow.runner.AdvanceFrames(1);  // the host answers on the next frame
    flowtest::Click(win, "GetMulCoinButton_N");
    scene.flow.runner.AdvanceFrames(1);  // the host answers on the next frame
    EXPECT_EQ(GameController::CoinsCount(), 160) << "one paid video per screen";
}

TEST(LoseGameUI, PaysOnceAndAVideoNotWatchedLeavesTheOfferOpen) {
    ProgressScene scene;
    AddEnvironment();
    LoseGameUI& lose = *scene.flow.lose;
    GameController::getCoinAmount = 3;
    lose.ShowLosePanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    lose.ShowLosePanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    EXPECT_EQ(GameController::CoinsCount(), 3);
    // The script holds a single refusal. The second tap finds it used up and gets the host's
    // default, a watched video, which adds 4 * 3 to the 3 coins already paid.
    scene.videos->videoAnswers = {false};
    flowtest::Click(lose, "GetMulCoinButton_N");
    scene.flow.runner.AdvanceFrames(1);  // the host answers on the next frame
    EXPECT_EQ(GameController::CoinsCount(), 3);
    EXPECT_TRUE(lose.mulButtonActive);
    flowtest::Click(lose, "GetMulCoinButton_N");
    scene.flow.runner.AdvanceFrames(1);  // the host answers on the next frame
    EXPECT_EQ(GameController::CoinsCount(), 15);
    EXPECT_EQ(flowtest::TextOf(lose, "GetCoinAmountText_N"), "+15");
}

TEST(ResultScreens, TheCoinBounceShowsTheFirstAmountOfCallsWithinItsTime) {
    ProgressScene scene;
    WinGameUI& win = *scene.flow.win;
    win.ShowWinPanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    win.CollectCoin(5);
    scene.flow.runner.AdvanceSeconds(0.1f);
    // At 0.1 s the bounce of the first call is still running, so 7 is not shown. By 0.25 s it is
    // over and 9 gets through.
    win.CollectCoin(7);
    EXPECT_EQ(flowtest::TextOf(win, "GetCoinAmountText_N"), "+5");
    scene.flow.runner.AdvanceSeconds(0.15f);
    win.CollectCoin(9);
    EXPECT_EQ(flowtest::TextOf(win, "GetCoinAmountText_N"), "+9");
}

TEST(WinGameUI, LeavesOnceWhateverIsTappedDuringItsExit) {
    ProgressScene scene;
    GameController::Unlock_ChallengeLevelId(4);
    GameController::StartGame_ChallengeType(1);
    scene.flow.runner.AdvanceSeconds(3.0f);
    // Read after the level has started, so the difference below is only the cost of moving on. The
    // few seconds run here are far too short for a stamina point to grow back.
    const int stamina = scene.stamina().curStrength;
    scene.flow.win->ShowWinPanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    ASSERT_TRUE(flowtest::Shown(*scene.flow.win, "NextLvButton_N"));
    flowtest::Click(*scene.flow.win, "NextLvButton_N");
    scene.flow.runner.AdvanceFrames(2);
    // This tap lands during the exit. If it counted, a second stamina point would go and the level
    // would be 3 instead of 2.
    flowtest::Click(*scene.flow.win, "NextLvButton_N");
    scene.flow.runner.AdvanceSeconds(3.0f);
    EXPECT_EQ(scene.stamina().curStrength, stamina - 1);
    EXPECT_EQ(GameController::CurrentLevelId(), 2);
    EXPECT_FALSE(scene.flow.win->IsShowPanel());
}

TEST(WinGameUI, ReportsAMainLevelsWholeSecondsToTheRank) {
    ProgressScene scene;
    std::vector<int> reported;
    const auto id = WinGameUI::rankReport.Add([&](int seconds) { reported.push_back(seconds); });
    GameController::levelType = LevelType::main;
    GameController::HadUseTime = 83.9f;
    scene.flow.win->ShowWinPanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    scene.flow.win->ShowWinPanelEvent(false);
    // The first show has to be closed before the challenge show, or the latter would be a repeat
    // on an open screen and prove nothing about the level type.
    scene.flow.runner.AdvanceSeconds(1.0f);
    GameController::levelType = LevelType::challenge;
    scene.flow.win->ShowWinPanelEvent(true);
    scene.flow.runner.AdvanceFrames(1);
    // The event is static while the handler holds a reference to the local vector, so it must be
    // removed before the test ends.
    WinGameUI::rankReport.Remove(id);
    EXPECT_EQ(reported, std::vector<int>{83});
    EXPECT_EQ(flowtest::TextOf(*scene.flow.win, "TimeCountDownText_N"), "1:23");
}

TEST(WinGameUI, ShowsTheBestOfTheLevelBesideThisRunAndKeepsItPerLevel) {
    ProgressScene scene;
    AddEnvironment();
    WinGameUI& win = *scene.flow.win;
    Level level;
    level.movableObjects.resize(10);
    LevelController::CurrentLevel = &level;
    GameController::levelType = LevelType::challenge;
    GameController::CurrentLevelId(3);
    struct Run {
        int steps;
        float seconds;
        const char* best;
        int stars;
    };
    // Fewest steps and shortest time are kept each on its own; ten cars: ten steps is no wasted move.
    for (const Run r :
         {Run{14, 42.5f, "最佳  用时 0:42  步数 14", 1}, Run{12, 50.0f, "最佳  用时 0:42  步数 12", 2},
          Run{16, 30.0f, "最佳  用时 0:30  步数 12", 2}, Run{10, 61.0f, "最佳  用时 0:30  步数 10", 3}}) {
        SCOPED_TRACE(r.best);
        GameController::maxStepRemain = 40;
        // The screen derives the steps from what remains: 40 - 26 = 14 in the first run. The third
        // run, 16 steps in 30 s, improves the time alone, so the best keeps 12 steps and its two
        // stars.
        GameController::curStepRemain = 40 - r.steps;
        GameController::HadUseTime = r.seconds;
        win.ShowWinPanelEvent(true);
        scene.flow.runner.AdvanceFrames(1);
        win.ShowPanelEvent(true);
        EXPECT_EQ(flowtest::TextOf(win, "BestText_N"), r.best);
        EXPECT_EQ(LevelBest::Stars(LevelBest::Get(LevelBest::ChallengeKey(3))), r.stars);
        win.ShowPanelEvent(false);
        win.ShowWinPanelEvent(false);
        // Lets the closing finish, so that the next run opens the screen anew and is recorded.
        scene.flow.runner.AdvanceFrames(40);
    }
    EXPECT_FALSE(LevelBest::Get(LevelBest::ChallengeKey(4))) << "another level keeps its own";
    // The level is a local that dies before the scene does, so the static pointer must not be left
    // on it.
    LevelController::CurrentLevel = nullptr;
}

TEST(LevelBest, StarsCountTheMovesThatTookNoCarOut) {
    struct Case {
        int steps, cars, stars;
    };
    // The spare moves for two stars grow with the cars: 10 cars allow 2 (12 passes, 13 does not),
    // 100 cars allow 10 (110 passes, 111 does not). Fewer steps than cars still give three.
    for (const Case c : {Case{10, 10, 3}, Case{9, 10, 3}, Case{12, 10, 2}, Case{13, 10, 1}, Case{105, 100, 2},
                         Case{110, 100, 2}, Case{111, 100, 1}})
        EXPECT_EQ(LevelBest::Stars(LevelBestRecord{c.steps, 0, c.cars}), c.stars) << c.steps << " for " << c.cars;
    // A level without a record has no stars, which sets it apart from a poor run's one.
    EXPECT_EQ(LevelBest::Stars(std::nullopt), 0);
}
