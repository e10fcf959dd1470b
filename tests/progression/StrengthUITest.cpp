/*
 * Follows the stamina stock, its restore clock and the two videos that refill it, with the level
 * start as the consumer. A test may store a record first; the scene's constructor loads it, and
 * the test then starts a level or presses a button and advances time. A start spends one point if
 * there is one and otherwise opens the panel that offers a refill. The checks cover the stock, its
 * texts, the stored value and the reported events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ProgressScene.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"

using progresstest::kNow;
using progresstest::ProgressScene;
using progresstest::StoreRecord;

namespace {

// Counts exact names over the whole list, so the expected totals include everything reported since
// the list was last emptied.
int Reported(const std::string& name) {
    return static_cast<int>(std::count_if(MiniManage::reported.begin(), MiniManage::reported.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
}

void Press(ProgressScene& scene, const char* widget) {
    flowtest::Click(*scene.flow.stamina, widget);
    scene.flow.runner.AdvanceFrames(2);  // the host answers on the next frame, the panel shows it on the one after
}

}  // namespace

// Nothing is stored, so the stock begins full at 20. One frame after the start the clock is just
// below 300 s and reads 4:59; at about 150 s it reads 2:29, and after 300.5 s the point is back.
// The cap appears in the text only below it: 19/20, but 20 when full.
TEST(StrengthUI, APointSpentFromFullStartsTheClockAndComesBackAfter300Seconds) {
    ProgressScene scene;
    GameController::StartGame_MainType();
    scene.flow.runner.AdvanceFrames(1);
    EXPECT_EQ(scene.stamina().curStrength, 19);
    EXPECT_EQ(Prefs::GetInt("curStrength", -1), 19) << "saved at once";
    EXPECT_EQ(scene.Text("StrengthText_N"), "19/20");
    EXPECT_EQ(scene.Text("RestoreStrengthTimeText_N"), "4:59");
    scene.flow.runner.AdvanceSeconds(150.1f);
    EXPECT_EQ(scene.Text("RestoreStrengthTimeText_N"), "2:29");
    scene.flow.runner.AdvanceSeconds(150.4f);
    EXPECT_EQ(scene.stamina().curStrength, 20);
    EXPECT_EQ(scene.Text("StrengthText_N"), "20");
    EXPECT_EQ(scene.Text("RestoreStrengthTimeText_N"), "5:00");
    scene.flow.runner.AdvanceSeconds(10.0f);
    // An exact comparison is possible because a resting clock is set to 300 and not touched again;
    // a single tick would change it.
    EXPECT_EQ(scene.stamina().curRestoreStrengthTime, 300.0f) << "the clock rests while full";
}

TEST(StrengthUI, TheMenuVideoGivesFiveAboveTheCapAndTheClockRests) {
    // Saved at the scene's own time, so no time away is credited: the stock is 18 with 100 s to
    // go, and the video takes it to 23 without cutting it at 20.
    ProgressScene scene([] { StoreRecord(18, 100, kNow); });
    Press(scene, "RestoreStrengthByWatchADButton_N");
    EXPECT_EQ(scene.stamina().curStrength, 23);
    EXPECT_EQ(scene.Text("StrengthText_N"), "23");
    EXPECT_EQ(scene.Text("RestoreStrengthTimeText_N"), "5:00");
    EXPECT_EQ(Prefs::GetInt("curStrength", -1), 23);
    // Longer than a full period of 300 s, so a clock still running would have added a point by
    // now.
    scene.flow.runner.AdvanceSeconds(400.0f);
    EXPECT_EQ(scene.stamina().curStrength, 23) << "no regeneration above the cap";
    EXPECT_EQ(Reported("RestoreEnergyButton"), 1);
    EXPECT_EQ(Reported("EnergyVideo_Start"), 1);
    EXPECT_EQ(Reported("EnergyVideo_Suceess"), 1);

    scene.videos->videoAnswers = {false};
    Press(scene, "RestoreStrengthByWatchADButton_N");
    EXPECT_EQ(scene.stamina().curStrength, 23) << "a video not watched gives nothing";
}

TEST(StrengthUI, TheLastPointStartsALevelAndTheClockKeepsCounting) {
    ProgressScene scene([] { StoreRecord(1, 100, kNow); });
    GameController::StartGame_MainType();
    scene.flow.runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(scene.stamina().curStrength, 0);
    EXPECT_TRUE(GameController::isGameStage);
    EXPECT_TRUE(scene.stamina().isRestoreStrength);
    // The record had 100 s left and one second has passed. A spend below the cap must not set the
    // clock back to 300; the tolerance covers the frame steps.
    EXPECT_NEAR(scene.stamina().curRestoreStrengthTime, 99.0f, 0.1f);
    EXPECT_FALSE(scene.flow.lack->IsShowPanel());
}

TEST(LackOfStrengthUI, NoStaminaOpensThePanelAndItsVideoStartsTheAskedForLevelWithNineLeft) {
    ProgressScene scene([] { StoreRecord(0, 100, kNow); });
    // With a stock of 0 the start is refused, but the request is remembered, and the refill later
    // starts that same level.
    GameController::StartGame_MainType();
    scene.flow.runner.AdvanceFrames(1);
    ASSERT_TRUE(scene.flow.lack->IsShowPanel());
    EXPECT_FALSE(GameController::isGameStage) << "the level does not start";
    EXPECT_EQ(GameController::CurrentLevelId(), 0);

    // A host that answers twice for one request must not start the level twice.
    scene.videos->videoAnswers = {true};
    flowtest::Click(*scene.flow.lack, "GetStrengthByADButton_N");
    // Called before the frame in which the host answers, so the grant arrives twice. One start and
    // one success report must come of it, and 9 is the stock after that start has spent its point.
    scene.flow.lack->RestoreMaxStrength();
    scene.flow.runner.AdvanceSeconds(3.0f);
    EXPECT_FALSE(scene.flow.lack->IsShowPanel());
    EXPECT_EQ(scene.stamina().curStrength, 9);
    EXPECT_TRUE(GameController::isGameStage);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_EQ(LevelController::CurrentLevel, &scene.flow.Main(0));
    EXPECT_EQ(Reported("GetMaxEnergyButton"), 1);
    EXPECT_EQ(Reported("RestoreMaxEnergyVideo_Start"), 1);
    EXPECT_EQ(Reported("RestoreMaxEnergyVideo_Success"), 1);
}

TEST(LackOfStrengthUI, DecliningReturnsToTheMenu) {
    ProgressScene scene([] { StoreRecord(0, 100, kNow); });
    GameController::StartGame_MainType();
    scene.flow.runner.AdvanceFrames(1);
    ASSERT_TRUE(scene.flow.lack->IsShowPanel());
    flowtest::Click(*scene.flow.lack, "ForgetStrengthButton_N");
    scene.flow.runner.AdvanceSeconds(1.0f);
    EXPECT_FALSE(scene.flow.lack->IsShowPanel());
    EXPECT_TRUE(GameController::StartStage);
    // The stored clock has 100 s to run, so no point can come back during this second; declining
    // itself gives nothing.
    EXPECT_EQ(scene.stamina().curStrength, 0);
    EXPECT_EQ(Reported("DoNotGetEnergyButton"), 1);
}
