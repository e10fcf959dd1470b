#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "ProgressScene.h"
#include "common/PrefKey.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"

using progresstest::kNow;
using progresstest::kToday;
using progresstest::ProgressScene;
using progresstest::StoreRecord;

namespace {

// Loading takes 0.05 s of frames beyond the catch-up; the clock has run that much.
constexpr float kFramesAfterLoad = 0.1f;

}  // namespace

TEST(DateText, WritesUtcSecondsAndReadsExactlyThatFormBack) {
    // Each pair is checked in both directions. -1 needs rounding down for times before 1970, and
    // 951868799 falls on the leap day of a century year.
    for (const auto& [seconds, text] : {std::pair<std::int64_t, const char*>{0, "1970-01-01 00:00:00"},
                                        {kNow, "2026-12-24 17:00:00"},
                                        {951868799, "2000-02-29 23:59:59"},
                                        {-1, "1969-12-31 23:59:59"},
                                        {253402300799, "9999-12-31 23:59:59"}}) {
        EXPECT_EQ(DateText::Format(seconds), text);
        EXPECT_EQ(DateText::Parse(text), seconds) << text;
    }
    // Several of these are exactly 19 characters long like a good text, so length alone does not
    // settle it: 2026 has no 29 February, and hour 24 or second 60 is out of range.
    for (const char* bad : {"", "2026-12-24", "2026-12-24T17:00:00", "2026-13-01 00:00:00", "2026-02-29 00:00:00",
                            "2026-12-24 24:00:00", "2026-12-24 17:00:60", "2026-12-24 17:00:0x",
                            " 2026-12-24 17:00:0", "12/24/2026 5:00:00 PM"})
        EXPECT_FALSE(DateText::Parse(bad).has_value()) << bad;
}

TEST(DataManager, FirstRunStartsFullOnDayZeroAndWritesTheRecordRightAfterLoading) {
    LogCapture log;
    ProgressScene scene;
    EXPECT_EQ(scene.stamina().curStrength, 20);
    EXPECT_EQ(scene.Text("StrengthText_N"), "20");
    EXPECT_EQ(scene.Text("RestoreStrengthTimeText_N"), "5:00");
    EXPECT_EQ(scene.data->dayNum, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "----------第0天-------------"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "体力数据保存成功"));
    // The default of -1 tells a missing key from a stored value, which matters for dayNum, whose
    // right value is 0.
    EXPECT_EQ(Prefs::GetInt("curStrength", -1), 20);
    EXPECT_EQ(Prefs::GetFloat("curRestoreStrengthTime", -1), 300.0f);
    EXPECT_EQ(Prefs::GetString("oldDateTime"), "2026-12-24 17:00:00");
    EXPECT_EQ(Prefs::GetInt("lastDay", -1), kToday);
    EXPECT_EQ(Prefs::GetInt("dayNum", -1), 0);
    // Missing keys are normal on a first run and must not be reported.
    EXPECT_FALSE(log.ContainsFragment("DataManager"));
}

TEST(DataManager, CatchesRegenerationUpForTheTimeTheGameWasClosed) {
    struct Case {
        int strength;
        float left;
        std::int64_t absence;
        int expected;
        float expectedLeft;
    };
    // Worked through for the first case: 100 of the 1000 s bring 16, the other 900 s bring three
    // more, which makes 19 with a full 300 s to go.
    for (const Case c : {
             Case{15, 100, 1000, 19, 300},       // 900 s past the first point: 3 more, none half-way
             Case{15, 100, 2000, 20, 300},       // more than the cap allows
             Case{5, 120, 121, 6, 299},          // one second past the point
             Case{5, 120, 119, 5, 1},            // not due yet
             Case{20, 17, 5000, 20, 300},        // full: the clock rests
             Case{23, 17, 5000, 23, 300},        // above the cap stays above it
             Case{0, 300, 1000000000, 20, 300},  // a clock set far forward gives the cap, no more
             Case{5, 120, -5000, 5, 120},        // a clock set back gives nothing
         }) {
        ProgressScene scene([&] { StoreRecord(c.strength, c.left, kNow - c.absence); });
        const std::string name = std::to_string(c.strength) + "/" + std::to_string(c.left) + " after " +
                                 std::to_string(c.absence) + " s";
        EXPECT_EQ(scene.stamina().curStrength, c.expected) << name;
        EXPECT_NEAR(scene.stamina().curRestoreStrengthTime, c.expectedLeft, kFramesAfterLoad) << name;
        EXPECT_EQ(Prefs::GetInt("curStrength", -1), c.expected) << name;
        // Without this the same absence would be credited again at the next load.
        EXPECT_EQ(Prefs::GetString("oldDateTime"), "2026-12-24 17:00:00") << name << ": the moment moves to now";
    }
}

TEST(DataManager, APointDueExactlyAtLoadComesOnTheFirstFrame) {
    // 120 s left minus 120 s away gives exactly 0, which the catch-up does not yet turn into a
    // point; the running countdown grants it and starts again from 300 s.
    ProgressScene scene([] { StoreRecord(5, 120, kNow - 120); });
    EXPECT_EQ(scene.stamina().curStrength, 6);
    EXPECT_NEAR(scene.stamina().curRestoreStrengthTime, 300.0f, kFramesAfterLoad);
    EXPECT_EQ(scene.Text("StrengthText_N"), "6/20");
    // A little under 300 s is left and shows rounded down as 4:59; a full clock at rest shows
    // 5:00.
    EXPECT_EQ(scene.Text("RestoreStrengthTimeText_N"), "4:59");
}

namespace {

// Starts the game with the last start `lastStart` seconds before now (day counter at 4) and checks the counter
// it ends with, stored and logged, and that today becomes the last day.
void ExpectDayCountAfterLastStart(std::int64_t lastStart, int expectedDayNum) {
    const std::int64_t then = kNow - lastStart;
    LogCapture log;
    ProgressScene scene([&] { StoreRecord(20, 300, then, static_cast<int>(then / 86400), 4); });
    EXPECT_EQ(scene.data->dayNum, expectedDayNum) << lastStart;
    EXPECT_EQ(Prefs::GetInt("dayNum", -1), expectedDayNum) << lastStart;
    EXPECT_EQ(scene.data->lastDay, kToday) << lastStart;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "----------第" + std::to_string(expectedDayNum) + "天-------------"));
}

}  // namespace

TEST(DataManager, CountsALaterUtcDayOnce) {
    const std::int64_t sinceMidnight = kNow % 86400;
    ExpectDayCountAfterLastStart(sinceMidnight, 4);      // at 00:00 UTC today: the same day
    ExpectDayCountAfterLastStart(sinceMidnight + 1, 5);  // one second before midnight: yesterday
    ExpectDayCountAfterLastStart(100 * 86400, 5);        // many days later: one more
}

// Counting every change of day, as the counter's plain rule does, would give a player who turns the clock back
// and forth a new day each time; for the clock's safety a day earlier than the last start counts none.
TEST(DataManager, AClockSetBackCountsNoNewDayDepartingFromCountingEveryChangeForClockSafety) {
    ExpectDayCountAfterLastStart(-86400, 4);
    ExpectDayCountAfterLastStart(-30 * 86400, 4);
}

TEST(DataManager, BadStoredValuesAreResetOrClampedByKeyAndTheOthersKept) {
    struct Case {
        const char* key;
        void (*corrupt)();
        int strength;
        float left;
        int dayNum;
        int coins;
    };
    // The record every case starts from: 7 stamina, 200 s to go, saved 10 s ago, day 3, 42 coins.
    const Case cases[] = {
        {"curStrength", [] { Prefs::SetInt("curStrength", -5); }, 0, 190, 3, 42},
        {"curStrength", [] { Prefs::SetInt("curStrength", INT_MAX); }, DataManager::kMaxStoredStrength, 300, 3,
         42},
        {"curStrength", [] { Prefs::SetString("curStrength", "many"); }, 20, 300, 3, 42},
        {"curRestoreStrengthTime", [] { Prefs::SetFloat("curRestoreStrengthTime", NAN); }, 7, 290, 3, 42},
        {"curRestoreStrengthTime", [] { Prefs::SetFloat("curRestoreStrengthTime", -40); }, 8, 290, 3, 42},
        {"curRestoreStrengthTime", [] { Prefs::SetFloat("curRestoreStrengthTime", 1e30f); }, 7, 290, 3, 42},
        {"oldDateTime", [] { Prefs::SetString("oldDateTime", "yesterday"); }, 20, 300, 3, 42},
        {"oldDateTime", [] { Prefs::SetInt("oldDateTime", 5); }, 20, 300, 3, 42},
        {"oldDateTime", [] { Prefs::SetString("oldDateTime", "9999-12-31 23:59:59"); }, 7, 200, 3, 42},
        {"dayNum", [] { Prefs::SetInt("dayNum", -3); }, 7, 190, 0, 42},
        {"lastDay", [] { Prefs::SetFloat("lastDay", 1.5f); }, 7, 190, 3, 42},
        {"CoinsCountID", [] { TypedPrefs::SetInt(PrefKey::CoinsCountID, -50); }, 7, 190, 3, 0},
        {"CoinsCountID", [] { TypedPrefs::SetString(PrefKey::CoinsCountID, "lots"); }, 7, 190, 3, 0},
    };
    // With a sound record 10 s are taken off, 200 to 190. A clock reset to 300 leaves 290; one of
    // -40 counts as due, so 7 becomes 8 and 290 remain. An unreadable oldDateTime gives full
    // stamina, while one far in the future counts as no time away and leaves 7 and 200.
    for (const Case& c : cases) {
        LogCapture log;
        ProgressScene scene([&] {
            StoreRecord(7, 200, kNow - 10, kToday, 3);
            TypedPrefs::SetInt(PrefKey::CoinsCountID, 42);
            // Runs after the good record is stored, so exactly one key is bad in each case.
            c.corrupt();
        });
        EXPECT_TRUE(log.ContainsFragment(std::string("stored \"") + c.key + "\"")) << c.key;
        EXPECT_EQ(scene.stamina().curStrength, c.strength) << c.key;
        EXPECT_NEAR(scene.stamina().curRestoreStrengthTime, c.left, kFramesAfterLoad) << c.key;
        EXPECT_EQ(scene.data->dayNum, c.dayNum) << c.key;
        EXPECT_EQ(GameController::CoinsCount(), c.coins) << c.key;
    }
}

TEST(DataManager, TutorialRecordsByIndex) {
    {
        ProgressScene scene([] { Prefs::SetInt("DragCarTutorial", 1); });
        DataManager& data = *scene.data;
        // The valid indexes run from 0 to size() - 1; outside them the result is null, so a caller
        // has to test it.
        EXPECT_EQ(data.GetTutorialData(-1), nullptr);
        EXPECT_EQ(data.GetTutorialData(static_cast<int>(data.tutorialDatas.size())), nullptr);
        ASSERT_NE(data.GetTutorialData(0), nullptr);
        EXPECT_TRUE(data.GetTutorialData(0)->isFinish);
        // The pointer leads to the manager's own record, so this change is what SaveTutorialData()
        // writes.
        data.GetTutorialData(0)->isFinish = false;
        data.SaveTutorialData();
        EXPECT_EQ(Prefs::GetInt("DragCarTutorial", -1), 0);
    }
    ProgressScene fresh;
    ASSERT_NE(fresh.data->GetTutorialData(0), nullptr);
    EXPECT_FALSE(fresh.data->GetTutorialData(0)->isFinish) << "no key: not finished";
}

TEST(DataManager, StaminaCoinsDayCountAndTutorialSurviveARestart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lotescape-progress-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why pattern is a changeable string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // Each scene starts the engine afresh and then opens the store on disk, as a new start of the game does.
    const auto open = [&] { Prefs::Open(dir); };
    {
        ProgressScene scene(kNow - 86400, open);  // yesterday
        GameController::StartGame_MainType();
        scene.flow.runner.AdvanceSeconds(3.0f);
        GameController::CollectCoins(31);
        scene.data->GetTutorialData(0)->isFinish = true;
        scene.data->SaveTutorialData();
        EXPECT_EQ(scene.stamina().curStrength, 19);
        // Written to disk before the scene ends, since the next scene starts the engine afresh and
        // reads only what is there.
        ASSERT_TRUE(Prefs::Save());
    }
    {
        ProgressScene scene(kNow - 86400 + 600, open);  // ten minutes later: two points due, one fills up
        EXPECT_EQ(scene.stamina().curStrength, 20);
        EXPECT_EQ(GameController::CoinsCount(), 31);
        // 17:00 plus ten minutes is still the same UTC day.
        EXPECT_EQ(scene.data->dayNum, 0);
        EXPECT_TRUE(scene.data->GetTutorialData(0)->isFinish);
        ASSERT_TRUE(Prefs::Save());
    }
    {
        ProgressScene scene(kNow, open);  // the next UTC day
        EXPECT_EQ(scene.data->dayNum, 1);
    }
    // Lets go of the folder before deleting it.
    Prefs::OpenMemory();
    std::filesystem::remove_all(dir);
}
