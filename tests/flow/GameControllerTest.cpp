/*
 * Plays the game flow through GameController's static functions on a FlowScene and checks level
 * ids, stamina, coins, timers and panels. A typical test starts a run, advances the headless
 * runner until the intro has settled, triggers a win, loss or return, and advances again before
 * asserting. Functions such as CurrentLevelId read without an argument and write with one. Since
 * the controller's state is static, tests with a case table build a new scene for each case.
 */
#include <gtest/gtest.h>

#include "common/PrefKey.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/FlowScene.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/DataManager.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "screens/UIController.h"

using flowtest::FlowScene;

namespace {

// Long enough for a level's intro, a win routine or a replay of an empty level to end.
constexpr float kSettle = 3.0f;

// Starts the main run and waits out the intro. The start costs a stamina point, which the stamina
// checks below count in.
void StartMainRun(FlowScene& scene) {
    GameController::StartGame_MainType();
    scene.runner.AdvanceSeconds(kSettle);
}

}  // namespace

// The preferences are seeded with ids 3 and 2 before the scene exists, so the zeros read
// afterwards can only come from the start-up reset.
TEST(GameController, StartUpResetsTheRunAndLaysLevelZeroOutBehindTheStartPanel) {
    Prefs::OpenMemory();
    TypedPrefs::SetInt(PrefKey::CurrentLevelID, 3);
    TypedPrefs::SetInt(PrefKey::ActualLevelID, 2);
    FlowScene scene;
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_EQ(GameController::ActualLevelId(), 0);
    // Compares addresses: the controller must point at the database's own level, not at an equal
    // copy.
    EXPECT_EQ(LevelController::CurrentLevel, &scene.Main(0));
    // Five is also the count at which the interstitial gate opens, so the gate is already open at
    // start-up.
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, 5);
    EXPECT_TRUE(GameController::isActive);
    EXPECT_FALSE(GameController::StartStage);
    EXPECT_FALSE(GameController::isGameStage);
    EXPECT_EQ(GameController::curStepRemain, 1000);
    EXPECT_FLOAT_EQ(GameController::curTimeCountDown, 600.0f);
    EXPECT_TRUE(MiniManage::bannerShown);
}

TEST(GameController, MainRunGoesStraightOnForTheFirstThreeLevelsAndOpensTheWinScreenAfterTheFourth) {
    FlowScene scene;
    StartMainRun(scene);
    ASSERT_EQ(GameController::CurrentLevelId(), 0);
    ASSERT_TRUE(GameController::isGameStage);
    // Wins levels 0, 1 and 2; each win moves the id on by one and starts the next level without
    // showing the win screen.
    for (int id = 0; id < 3; ++id) {
        scene.RunWinRoutine();
        scene.runner.AdvanceSeconds(kSettle);
        EXPECT_EQ(GameController::CurrentLevelId(), id + 1);
        EXPECT_EQ(LevelController::CurrentLevel, &scene.Main(id + 1));
        EXPECT_FALSE(scene.win->IsShowPanel()) << "after main level " << id;
    }
    // The fourth win has no main level to go on to, so the id stays at 3 and the win screen opens
    // instead.
    scene.RunWinRoutine();
    scene.runner.AdvanceSeconds(kSettle);
    EXPECT_EQ(GameController::CurrentLevelId(), 3);
    EXPECT_TRUE(scene.win->IsShowPanel());
    // Four levels started, four stamina points spent.
    EXPECT_EQ(scene.stamina->curStrength, StrengthUI::kMaxStrength - 4);
}

// Both routines start before any time passes. One win gives id 1 and two stamina points spent, one
// for level 0 and one for level 1; a second counted win would reach level 2 and spend a third.
TEST(GameController, WinRoutineStartedTwiceWinsTheLevelOnce) {
    FlowScene scene;
    StartMainRun(scene);
    scene.RunWinRoutine();
    scene.RunWinRoutine();
    scene.runner.AdvanceSeconds(kSettle);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(LevelController::CurrentLevel, &scene.Main(1));
    EXPECT_EQ(scene.stamina->curStrength, StrengthUI::kMaxStrength - 2);
}

TEST(GameController, WinningAChallengeLevelUnlocksTheNextUpToTheLastOne) {
    struct Case {
        int unlocked, won, expected;
    };
    // Winning the highest unlocked level opens the next (2 gives 3), the last of the five levels
    // stays at 4, and winning an older level (1 with 4 unlocked) does not lower the mark.
    for (const Case c : {Case{2, 2, 3}, Case{4, 4, 4}, Case{3, 3, 4}, Case{4, 1, 4}, Case{0, 0, 1}}) {
        FlowScene scene;
        // Has to come before the start, because a challenge level above the unlocked one is
        // refused.
        GameController::Unlock_ChallengeLevelId(c.unlocked);
        GameController::StartGame_ChallengeType(c.won);
        scene.runner.AdvanceSeconds(kSettle);
        ASSERT_EQ(GameController::CurrentLevelId(), c.won);
        ASSERT_EQ(LevelController::CurrentLevel, &scene.Challenge(c.won));
        scene.RunWinRoutine();
        scene.runner.AdvanceSeconds(kSettle);
        EXPECT_EQ(GameController::Unlock_ChallengeLevelId(), c.expected) << "won " << c.won << " of 5";
        EXPECT_TRUE(scene.win->IsShowPanel());
    }
}

// A skipped challenge level leads into the next one (the lucky box), so it opens that level on the map too.
TEST(GameController, SkippingAChallengeLevelUnlocksTheNextAsWinningItDoes) {
    FlowScene scene;
    GameController::Unlock_ChallengeLevelId(2);
    GameController::StartGame_ChallengeType(2);
    scene.runner.AdvanceSeconds(kSettle);
    // The unlock is checked with no time advanced, so it belongs to the skip itself and not to the
    // start of the next level.
    GameController::SkipLevel();
    EXPECT_EQ(GameController::Unlock_ChallengeLevelId(), 3);
    GameController::NextLevelNew();
    scene.runner.AdvanceSeconds(kSettle);
    EXPECT_EQ(LevelController::CurrentLevel, &scene.Challenge(3));
}

TEST(GameController, ChallengeLevelsBeyondTheUnlockedOneDoNotStart) {
    FlowScene scene;
    GameController::Unlock_ChallengeLevelId(1);
    // One above the unlocked level, a negative id, and an id past the five that exist. A refusal
    // must also leave levelType at main, so it has to happen before the type is switched.
    for (int lv : {2, -1, 7}) {
        GameController::StartGame_ChallengeType(lv);
        EXPECT_FALSE(GameController::isGameStage) << lv;
        EXPECT_EQ(GameController::levelType, LevelType::main);
    }
}

TEST(GameController, ReplayRestartsTheRunFromLevelZeroButKeepsLevelZeroAndChallengeLevels) {
    struct Case {
        LevelType type;
        int id;
        int expectedId;
    };
    // Main levels 2 and 1 fall back to level 0, level 0 stays where it is, and challenge level 3
    // restarts as 3.
    for (const Case c : {Case{LevelType::main, 2, 0}, Case{LevelType::main, 1, 0}, Case{LevelType::main, 0, 0},
                         Case{LevelType::challenge, 3, 3}}) {
        FlowScene scene;
        GameController::Unlock_ChallengeLevelId(4);
        if (c.type == LevelType::challenge) {
            GameController::StartGame_ChallengeType(c.id);
        } else {
            StartMainRun(scene);
            // Reaches main level c.id by winning that many levels in a row, which works because
            // the first three wins go straight on.
            for (int i = 0; i < c.id; ++i) {
                scene.RunWinRoutine();
                scene.runner.AdvanceSeconds(kSettle);
            }
        }
        scene.runner.AdvanceSeconds(kSettle);
        ASSERT_EQ(GameController::CurrentLevelId(), c.id);
        // Read only after the level is reached, since getting there costs stamina too: arriving at
        // main level 2 has already spent three points. The replay itself must cost exactly one
        // more.
        const int staminaBefore = scene.stamina->curStrength;
        GameController::ReplayLevel();
        scene.runner.AdvanceSeconds(kSettle);
        EXPECT_EQ(GameController::CurrentLevelId(), c.expectedId) << "replaying " << c.id;
        // Both branches return const references, so the conditional yields the database's level
        // itself and the address comparison below is valid.
        const Level& expected =
            c.type == LevelType::challenge ? scene.Challenge(c.expectedId) : scene.Main(c.expectedId);
        EXPECT_EQ(LevelController::CurrentLevel, &expected);
        EXPECT_EQ(scene.stamina->curStrength, staminaBefore - 1);
        EXPECT_TRUE(GameController::isActiveTimeCountDown);
    }
}

TEST(GameController, ReturningToTheMenuAfterLevelTwoAndPressingPlayStartsLevelZero) {
    FlowScene scene;
    StartMainRun(scene);
    for (int i = 0; i < 2; ++i) {
        scene.RunWinRoutine();
        scene.runner.AdvanceSeconds(kSettle);
    }
    ASSERT_EQ(GameController::CurrentLevelId(), 2);
    // The id drops to 0 and StartStage turns on at once, while isActive stays off until the table
    // has emptied.
    GameController::ReturnMainInterface(true);
    EXPECT_TRUE(GameController::StartStage);
    EXPECT_FALSE(GameController::isGameStage);
    EXPECT_FALSE(GameController::isActive);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    // The menu comes back once the bounce-out of what is on the table is over: its delay plus 0.1 s (an empty
    // table bounces for 0.25 s).
    const float delay = LevelObjectsSpawner::GetDelayTime() + 0.1f;
    ASSERT_FLOAT_EQ(delay, 0.35f);
    // Checks both sides of the 0.35 s delay: at 0.30 s the menu is still inactive, and at 0.40 s
    // it is active.
    scene.runner.AdvanceSeconds(delay - 0.05f);
    EXPECT_FALSE(GameController::isActive);
    scene.runner.AdvanceSeconds(0.1f);
    EXPECT_TRUE(GameController::isActive);
    scene.runner.AdvanceSeconds(kSettle);
    // The emptied table must read as finished, the same state the refused-stamina test expects
    // before a game can be started.
    EXPECT_TRUE(LevelObjectsSpawner::CheckLevelIsFinish());

    GameController::StartGame_MainType();
    scene.runner.AdvanceSeconds(kSettle);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_EQ(LevelController::CurrentLevel, &scene.Main(0));
    EXPECT_TRUE(GameController::isGameStage);
}

TEST(GameController, ReturningToTheMenuIsIgnoredWhileABounceRuns) {
    FlowScene scene;
    StartMainRun(scene);
    // Set by hand to stand for a running bounce. The return must then change neither flag, so the
    // level goes on.
    GameController::isReturnActive = false;
    GameController::ReturnMainInterface(true);
    EXPECT_FALSE(GameController::StartStage);
    EXPECT_TRUE(GameController::isGameStage);
}

TEST(GameController, RefusedStaminaLeavesTheMenuAsItWas) {
    FlowScene scene;
    // With no stamina the start is refused. The settle time that follows lets a delayed start show
    // itself before the state is checked.
    scene.stamina->curStrength = 0;
    GameController::StartGame_MainType();
    scene.runner.AdvanceSeconds(kSettle);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_FALSE(GameController::isGameStage);
    EXPECT_TRUE(GameController::isActive);
    EXPECT_TRUE(LevelObjectsSpawner::CheckLevelIsFinish()) << "the tap on the clear table must still start a game";

    // Level 3 is below the unlocked 4, so stamina is the only thing left that can refuse this
    // start.
    GameController::Unlock_ChallengeLevelId(4);
    GameController::StartGame_ChallengeType(3);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_EQ(GameController::levelType, LevelType::main);
}

TEST(GameController, RefusedStaminaForTheNextLevelOnlyAdvancesTheLevelId) {
    FlowScene scene;
    StartMainRun(scene);
    // Emptied after level 0 has been paid for, so the first charge to fail is the one for level 1.
    scene.stamina->curStrength = 0;
    // Set to true beforehand, so the false checked below has to come from the refused start.
    scene.stamina->flag = true;
    scene.RunWinRoutine();
    scene.runner.AdvanceSeconds(kSettle);
    // The id moves on before stamina is asked for, so after a refusal it reads 1 while the level
    // on the table is still level 0.
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(LevelController::CurrentLevel, &scene.Main(0));
    EXPECT_FALSE(scene.stamina->flag);
    // Restoring stamina takes the id back by one and asks again: the same next level starts.
    scene.stamina->curStrength = 10;
    // NextLevelNew adds one before it starts a level, so the id goes from 1 back to 0 first;
    // without this step the retry would ask for level 2.
    GameController::CurrentLevelId(GameController::CurrentLevelId() - 1);
    GameController::NextLevelNew();
    scene.runner.AdvanceSeconds(kSettle);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(LevelController::CurrentLevel, &scene.Main(1));
}

TEST(GameController, RunningOutOfStepsOpensTheOfferWhileAUseIsLeftAndTheLoseScreenAfterwards) {
    FlowScene scene;
    StartMainRun(scene);
    ASSERT_TRUE(GameController::isActiveTimeCountDown);
    // Writing the step count also runs the reaction to it. With a use of the step prop left,
    // reaching 0 opens the offer, pauses the countdown and switches touch input off.
    GameController::CurStepRemain(0);
    EXPECT_TRUE(scene.hud->IsShowAddStep());
    EXPECT_FALSE(GameController::isActiveTimeCountDown) << "the offer pauses the countdown";
    EXPECT_FALSE(UITouchHandler::Enabled);
    EXPECT_FALSE(scene.lose->IsShowPanel());

    // Closed by hand, so the last check on the offer tells whether the second shortage opened it
    // again.
    scene.hud->IsShowAddStep(false);
    // Entry 0 is the prop that adds steps, and entry 2, used in the time-up test, the one that
    // adds time. Raising CurUseTimes to MaxUseTimes leaves no use to offer.
    PropInfor& steps = DataManager::PropInfors.at(0);
    steps.CurUseTimes = steps.MaxUseTimes;
    // A count below zero also means out of steps, and it is stored as given: curStepRemain reads
    // -1 at the end.
    GameController::CurStepRemain(-1);
    scene.runner.AdvanceFrames(1);  // the screen shows on the timer sweep after its entrance starts
    EXPECT_TRUE(scene.lose->IsShowPanel());
    EXPECT_FALSE(scene.hud->IsShowAddStep());
    EXPECT_EQ(GameController::curStepRemain, -1);
}

TEST(GameController, CountdownRunsOnTheGameClockAndStopsWhenTimeIsUp) {
    auto database = flowtest::MakeDatabase();
    // Changed before the scene is built, so start-up already lays out level zero with the 3 s
    // limit.
    database->LevelTap[0].levels[0].maxTimeCountDown = 3.0f;
    FlowScene scene(database);
    GameController::StartGame_MainType();
    scene.runner.AdvanceSeconds(1.0f);
    ASSERT_TRUE(GameController::isActiveTimeCountDown);
    // Sampled instead of computed, because the intro takes an unstated part of the first second.
    // The tolerance of 0.02 s is a little more than one 1/60 s frame.
    const float left = GameController::curTimeCountDown;
    const float used = GameController::HadUseTime;
    scene.runner.AdvanceSeconds(0.5f);
    EXPECT_NEAR(left - GameController::curTimeCountDown, 0.5f, 0.02f);
    EXPECT_NEAR(GameController::HadUseTime - used, 0.5f, 0.02f);

    LogCapture log;
    // By now 3.5 s have passed since the start against a limit of 3 s, so the countdown must have
    // begun within the first half second. It may overshoot zero by one frame at most, hence the
    // bound of -0.02.
    scene.runner.AdvanceSeconds(2.0f);
    EXPECT_LE(GameController::curTimeCountDown, 0.0f);
    EXPECT_GT(GameController::curTimeCountDown, -0.02f);
    EXPECT_FALSE(GameController::isActiveTimeCountDown);
    EXPECT_TRUE(scene.hud->IsShowAddTimeCountDown());
    const float stopped = GameController::curTimeCountDown;
    scene.runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(GameController::curTimeCountDown, stopped);
    int timeUp = 0;
    // Counts the time-up message over the expiry and the second after it; a reaction repeated each
    // frame would log it many times.
    for (const LogEntry& entry : log.entries()) timeUp += entry.text == "时间到" ? 1 : 0;
    EXPECT_EQ(timeUp, 1);
}

TEST(GameController, TimeUpWithNoTimeUseLeftOpensTheLoseScreen) {
    FlowScene scene;
    StartMainRun(scene);
    PropInfor& time = DataManager::PropInfors.at(2);
    time.CurUseTimes = time.MaxUseTimes;
    // Writing zero runs the same time-up reaction as the clock. With no use left it skips the
    // offer, and the lose screen needs one more frame to show.
    GameController::CurTimeCountDown(0.0f);
    scene.runner.AdvanceFrames(1);
    EXPECT_TRUE(scene.lose->IsShowPanel());
    EXPECT_FALSE(scene.hud->IsShowAddTimeCountDown());
    EXPECT_FALSE(GameController::isActiveTimeCountDown);
}

TEST(GameController, InterstitialGateOpensFiveTurnsAfterARewardedVideo) {
    FlowScene scene;
    // Four turns keep the gate shut and five open it, so the limit is inclusive. The ad call must
    // follow the same condition, which is why both are checked for each count.
    for (const auto& [turns, open] : {std::pair{0, false}, {4, false}, {5, true}, {9, true}}) {
        GameController::TurnsAfterRewardVideo = turns;
        EXPECT_EQ(GameController::ExtraInterstitialCondition(), open) << turns;
        // The counter keeps running across the cases, so only its change is compared.
        const int before = MiniManage::interstitialsShown;
        MiniManage::showInterstitialAd();
        EXPECT_EQ(MiniManage::interstitialsShown - before, open ? 1 : 0) << turns;
    }
}

TEST(GameController, ResultTextsGiveTheStepsUsedAndTheTimeSpent) {
    auto database = flowtest::MakeDatabase();
    database->LevelTap[0].levels[0].maxStepRemain = 30;
    FlowScene scene(database);
    StartMainRun(scene);
    // Twelve single steps take the count from 30 to 18, and the result text gives the steps used,
    // 30 - 18 = 12. For the time, 65.9 s drops its fraction and reads 1:05.
    for (int i = 0; i < 12; ++i) GameController::CurStepRemain(GameController::curStepRemain - 1);
    EXPECT_EQ(GameController::GetFinishLevelStepRemain(), "12");
    GameController::HadUseTime = 65.9f;
    EXPECT_EQ(GameController::GetFinishLevelTime(), "1:05");
}

TEST(GameController, CoinsChangeTheStoredBalance) {
    FlowScene scene;
    int shown = -1;
    // The listener holds a reference to the local variable, while the event is static and outlives
    // the test. It must therefore be cleared before the test returns.
    GameController::coinsChanged.Add([&](int balance) { shown = balance; });
    GameController::CollectCoins(7);
    // From an empty balance, 0 + 7 - 10 = -3: spending is not stopped at zero, and the listener
    // receives the new balance.
    GameController::SpendCoins(10);
    EXPECT_EQ(TypedPrefs::GetInt(PrefKey::CoinsCountID), -3);
    EXPECT_EQ(shown, -3);
    GameController::coinsChanged.Clear();
}

TEST(GameController, LuckyBoxOpensAfterTheTransferAndItsOwnDelay) {
    FlowScene scene;
    GameController::WinStage = true;
    scene.level->StartCoroutine(GameController::TransferToLuckyBox());
    // The transfer ends between 1.4 s and 1.6 s and turns WinStage off. The panel is still closed
    // at 1.6 s and open by 2.6 s, so the box adds a delay of its own.
    scene.runner.AdvanceSeconds(1.4f);
    EXPECT_TRUE(GameController::WinStage);
    scene.runner.AdvanceSeconds(0.2f);
    EXPECT_FALSE(GameController::WinStage);
    EXPECT_FALSE(scene.luckyBox->IsShowPanel());
    scene.runner.AdvanceSeconds(1.0f);
    EXPECT_TRUE(scene.luckyBox->IsShowPanel());
}

TEST(GameController, HudShowsTheStepsAndTheCountdownAsTheyChange) {
    FlowScene scene;
    StartMainRun(scene);
    // No frame is advanced before the texts are read, so the setters themselves must refresh the
    // HUD.
    GameController::CurStepRemain(42);
    GameController::CurTimeCountDown(65.9f);
    EXPECT_EQ(flowtest::TextOf(*scene.hud, "CurStepRemainText_N"), "42");
    EXPECT_EQ(flowtest::TextOf(*scene.hud, "CurTimeCountDownText_N"), "1:05");
}

TEST(GameController, WinScreenLeadsToTheNextChallengeLevelOrHome) {
    struct Case {
        LevelType type;
        int id;
        bool next;
    };
    // Challenge level 2 has a successor, while challenge level 4 and main level 3 are the last of
    // their kind and offer only the way home.
    for (const Case c : {Case{LevelType::challenge, 2, true}, Case{LevelType::challenge, 4, false},
                         Case{LevelType::main, 3, false}}) {
        FlowScene scene;
        GameController::Unlock_ChallengeLevelId(4);
        if (c.type == LevelType::challenge) {
            GameController::StartGame_ChallengeType(c.id);
        } else {
            GameController::StartGame_MainType();
            scene.runner.AdvanceSeconds(kSettle);
            // Moves only the id to the last main level, which saves playing three levels to reach
            // the win screen.
            GameController::CurrentLevelId(c.id);
        }
        scene.runner.AdvanceSeconds(kSettle);
        // Set after the level has started and just before the win, so the screen must show exactly
        // 12 and raise the balance by exactly 12.
        GameController::getCoinAmount = 12;
        const int balance = GameController::CoinsCount();
        scene.RunWinRoutine();
        scene.runner.AdvanceSeconds(kSettle);
        ASSERT_TRUE(scene.win->IsShowPanel());
        EXPECT_EQ(flowtest::TextOf(*scene.win, "GetCoinAmountText_N"), "12");
        EXPECT_EQ(GameController::CoinsCount(), balance + 12) << "the screen credits the level's coins once";
        EXPECT_EQ(flowtest::Shown(*scene.win, "NextLvButton_N"), c.next);
        EXPECT_EQ(flowtest::Shown(*scene.win, "ReturnHomeButton_N"), !c.next);
        if (!c.next) continue;
        flowtest::Click(*scene.win, "NextLvButton_N");
        scene.runner.AdvanceSeconds(kSettle);
        EXPECT_FALSE(scene.win->IsShowPanel());
        EXPECT_EQ(LevelController::CurrentLevel, &scene.Challenge(c.id + 1));
    }
}

TEST(GameController, LoseScreenOffersARetryOnChallengeLevelsOnly) {
    for (const LevelType type : {LevelType::challenge, LevelType::main}) {
        FlowScene scene;
        GameController::Unlock_ChallengeLevelId(4);
        if (type == LevelType::challenge)
            GameController::StartGame_ChallengeType(1);
        else
            GameController::StartGame_MainType();
        scene.runner.AdvanceSeconds(kSettle);
        // Opens the lose panel directly, so the test does not depend on running out of steps or
        // time. Opening it must also stop the countdown.
        scene.lose->ShowLosePanelEvent(true);
        scene.runner.AdvanceFrames(1);
        EXPECT_FALSE(GameController::isActiveTimeCountDown);
        EXPECT_EQ(flowtest::Shown(*scene.lose, "AgainButton_N"), type == LevelType::challenge);
        EXPECT_EQ(flowtest::Shown(*scene.lose, "ReturnHomeButton_N"), type == LevelType::main);
        if (type != LevelType::challenge) continue;
        const int stamina = scene.stamina->curStrength;
        // A retry is a fresh start of the same level: it costs one stamina point and sets the
        // countdown going again.
        flowtest::Click(*scene.lose, "AgainButton_N");
        scene.runner.AdvanceSeconds(kSettle);
        EXPECT_FALSE(scene.lose->IsShowPanel());
        EXPECT_EQ(scene.stamina->curStrength, stamina - 1);
        EXPECT_EQ(LevelController::CurrentLevel, &scene.Challenge(1));
        EXPECT_TRUE(GameController::isActiveTimeCountDown);
    }
}

TEST(GameController, HomeScreenPlayButtonStartsTheRunOnlyWhileTheMenuButtonsAreOn) {
    FlowScene scene;
    // The home screen and its widgets are built before UIController joins the root, and one frame
    // then lets both start up.
    GameObject* root = GameObject::Create("UIController");
    GameObject* home = GameObject::Create("GameUI", &root->transform());
    GameUIController* ui = home->AddComponent<GameUIController>();
    ui->mainPlayButton = GameObject::Create("PlayButton", &home->transform())->AddComponent<Button>();
    ui->levelText = GameObject::Create("LevelText", &home->transform())->AddComponent<Text>();
    ui->coinsAmountText = GameObject::Create("CoinsText", &home->transform())->AddComponent<Text>();
    root->AddComponent<UIController>();
    scene.runner.AdvanceFrames(1);

    GameController::CollectCoins(25);
    EXPECT_EQ(ui->coinsAmountText->text(), std::to_string(GameController::CoinsCount()));
    // The label counts from one, so id 2 is shown as level 3. Passing false as the second argument
    // hides the label.
    UIController::SetLevel(2, true);
    EXPECT_EQ(ui->levelText->text(), "第   3   关");
    UIController::SetLevel(0, false);
    EXPECT_FALSE(ui->levelText->gameObject().activeSelf());

    // The same click is sent with the switch off and then on, so only isBtnUse can explain the
    // different results.
    GameUIController::isBtnUse = false;
    ui->mainPlayButton->OnSubmit();
    EXPECT_FALSE(GameController::isGameStage);
    GameUIController::isBtnUse = true;
    ui->mainPlayButton->OnSubmit();
    EXPECT_TRUE(GameController::isGameStage);
}
