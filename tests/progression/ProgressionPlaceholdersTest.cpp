/*
 * Checks parts of the stamina, prop and tutorial code that need little or no scene. Time text, day
 * number and swipe direction are plain static calls; the other tests start a bare engine and add
 * just the components they use. Prop data is static, so the test that reads it fills it first.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "level/Level.h"
#include "progression/DataManager.h"
#include "progression/LoseGameUI.h"
#include "progression/StrengthUI.h"
#include "progression/TutorialController.h"
#include "ui/UIManager.h"

namespace {
// The Content child is created before the component, so a panel that looks for it on being added
// finds it. It holds no widgets, which is enough for tests that read state rather than texts.
template <typename T>
T* AddPanel(const char* name) {
    GameObject* object = GameObject::Create(name);
    GameObject::Create("Content", &object->transform());
    return object->AddComponent<T>();
}
}  // namespace

// Minutes are not padded and do not roll over into hours, so 65 gives 1:05 and 600 gives 10:00; a
// negative time is shown as zero.
TEST(StrengthUI, TimeTextIsMinutesAndTwoDigitSeconds) {
    for (const auto& [seconds, text] : {std::pair{0, "0:00"},
                                        {5, "0:05"},
                                        {9, "0:09"},
                                        {10, "0:10"},
                                        {59, "0:59"},
                                        {60, "1:00"},
                                        {65, "1:05"},
                                        {300, "5:00"},
                                        {600, "10:00"},
                                        {-3, "0:00"}})
        EXPECT_EQ(StrengthUI::CheckTimeToString(seconds), text) << seconds;
}

TEST(StrengthUI, EachStartSpendsAPointAndTheGateRefusesAtZero) {
    HeadlessRunner runner;
    StrengthUI* stamina = AddPanel<StrengthUI>("StrengthUI");
    stamina->curStrength = 2;
    EXPECT_TRUE(stamina->StartGameByUseStrength());
    EXPECT_TRUE(stamina->StartGameByUseStrength());
    // The refused start must also leave the stock at 0 and not take it to -1.
    EXPECT_FALSE(stamina->StartGameByUseStrength());
    EXPECT_EQ(stamina->curStrength, 0);
}

TEST(DataManager, OutOfStepsOrTimeOpensTheLoseScreenOnlyWithoutAUseLeft) {
    HeadlessRunner runner;
    GameObject::Create("UIManager")->AddComponent<UIManager>();
    LoseGameUI* lose = AddPanel<LoseGameUI>("LoseGameUI");
    runner.AdvanceFrames(1);
    DataManager::PropInfors = Level().propInfor();
    EXPECT_FALSE(DataManager::judgeProp(0, true));
    EXPECT_FALSE(lose->IsShowPanel());
    // A prop is used up when its use count reaches the maximum. With prop 2 spent, judgeProp turns
    // from false to true and opens the lose screen itself.
    DataManager::PropInfors[2].CurUseTimes = DataManager::PropInfors[2].MaxUseTimes;
    EXPECT_TRUE(DataManager::judgeProp(2, true));
    EXPECT_TRUE(lose->IsShowPanel());
    EXPECT_FALSE(DataManager::CheckPropDataHaveUseTimes(7)) << "an index outside the inventory has no uses";
}

// The division by 86400 rounds down, also below zero: 86399 is still day 0, and -1 gives day -1
// where plain integer division would give 0.
TEST(DataManager, DayNumberCountsWholeUtcDaysSince1970) {
    EXPECT_EQ(DataManager::Get1970ToNowDay(0), 0);
    EXPECT_EQ(DataManager::Get1970ToNowDay(86399), 0);
    EXPECT_EQ(DataManager::Get1970ToNowDay(86400), 1);
    EXPECT_EQ(DataManager::Get1970ToNowDay(1700000000), 19675);
    EXPECT_EQ(DataManager::Get1970ToNowDay(-1), -1);
}

TEST(TutorialController, SwipeDirectionFollowsTheFinger) {
    // v = press position minus pointer position: a finger moving left gives a positive x.
    struct Case {
        Vector2 v;
        SwipeDirection direction;
    };
    // The axis with the larger distance decides, so {80, 10} is a horizontal swipe. On a tie the
    // vertical axis wins: {60, 60} is Down and {-60, -60} is Top.
    for (const Case c : {Case{{80, 10}, SwipeDirection::Left}, Case{{-80, 10}, SwipeDirection::Right},
                         Case{{10, 80}, SwipeDirection::Down}, Case{{10, -80}, SwipeDirection::Top},
                         Case{{60, 60}, SwipeDirection::Down}, Case{{-60, -60}, SwipeDirection::Top}})
        EXPECT_EQ(TutorialController::DirectionOf(c.v), c.direction) << c.v.x << ", " << c.v.y;
}

TEST(TutorialController, LevelsWithoutAnEntryHaveNoTutorial) {
    HeadlessRunner runner;
    TutorialController* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    const Level taught, other;
    // The entry keeps a pointer to the level, so the level has to outlive its use in the database.
    tutorial->database.tutorials.push_back({&taught, {{0, SwipeDirection::Left}}});
    TutorialController::Init(other);
    EXPECT_FALSE(TutorialController::Active);
    // Without an active tutorial even a clear swipe to the left is not approved.
    EXPECT_FALSE(TutorialController::Approve({80, 0}));
    // A step whose car is not on the table is skipped, so an empty table gives no tutorial either.
    TutorialController::Init(taught);
    EXPECT_FALSE(TutorialController::Active);
}
