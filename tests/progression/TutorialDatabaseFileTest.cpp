/*
 * Feeds small JSON texts to TutorialDatabaseFile::Parse and checks both the tutorials it returns
 * and the warnings it logs. File wraps one entry in the outer object and list, and FourCarLevels
 * supplies the levels that the entry's level and car numbers are checked against. Each test starts
 * its LogCapture before parsing, so the messages of that call are the ones it inspects.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "level/LevelDatabase.h"
#include "progression/TutorialDatabaseFile.h"

namespace {

// One main level and one challenge level of four cars each.
LevelDatabase FourCarLevels() {
    Level level;
    // Only the number of records matters here: four cars make 0 to 3 the valid carIds, the range
    // the warnings below quote.
    level.movableObjects.resize(4);
    LevelDatabase db;
    db.LevelTap = {{{level}}};
    db.ChallengeLevelTap = {{{level}}};
    return db;
}

std::string File(const std::string& entry) { return "{\"tutorials\": [" + entry + "]}"; }

}  // namespace

TEST(TutorialDatabaseFile, ReadsStepsOfTheNamedLevel) {
    const LevelDatabase db = FourCarLevels();
    LogCapture log;
    const TutorialDatabase tutorials = TutorialDatabaseFile::Parse(
        File(
            R"({"challenge": 0, "steps": [{"carId": 1, "direction": "Right"}, {"carId": 3, "direction": "Top"}]})"),
        db, "tutorials.json");
    EXPECT_EQ(log.entries().size(), 0u);
    ASSERT_EQ(tutorials.tutorials.size(), 1u);
    EXPECT_EQ(tutorials.tutorials[0].level, db.GetLevel(0, LevelType::challenge));
    ASSERT_EQ(tutorials.tutorials[0].steps.size(), 2u);
    // 3 is the last valid carId, so this also pins the upper bound as accepted.
    EXPECT_EQ(tutorials.tutorials[0].steps[1].carId, 3);
    EXPECT_EQ(tutorials.tutorials[0].steps[1].direction, SwipeDirection::Top);
}

TEST(TutorialDatabaseFile, NumbersOutsideTheLevelAreSkippedNotWrappedAround) {
    const LevelDatabase db = FourCarLevels();
    struct Case {
        std::string entry;
        size_t tutorials, steps;
        std::string warning;
    };
    // A bad level number drops the whole tutorial, while a bad step drops only itself: the
    // tutorial stays, even with no steps left. 4294967297 is 2^32 + 1 and would pass as car 1 if
    // cut to 32 bits.
    const Case cases[] = {
        // 2^32 would become 0 (the one challenge level) if it were cut to an int.
        {R"({"challenge": 4294967296, "steps": []})", 0, 0, "tutorial 0 names no level"},
        {R"({"challenge": -1, "steps": []})", 0, 0, "tutorial 0 names no level"},
        {R"({"challenge": 1e300, "steps": []})", 0, 0, "tutorial 0 names no level"},
        {R"({"main": 0, "steps": [{"carId": 4294967297, "direction": "Left"}]})", 1, 0,
         "tutorial 0 step 0 needs a carId from 0 to 3"},
        {R"({"main": 0, "steps": [{"carId": 4, "direction": "Left"}, {"carId": 0, "direction": "Down"}]})", 1, 1,
         "tutorial 0 step 0 needs a carId from 0 to 3"},
        {R"({"main": 0, "steps": [{"carId": -1, "direction": "Left"}]})", 1, 0, "tutorial 0 step 0 needs a carId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LogCapture log;
        const TutorialDatabase tutorials = TutorialDatabaseFile::Parse(File(c.entry), db, "tutorials.json");
        ASSERT_EQ(tutorials.tutorials.size(), c.tutorials);
        // Without a tutorial there is no element 0 to look at, so the expected step count goes
        // unused in those cases.
        if (c.tutorials > 0) {
            EXPECT_EQ(tutorials.tutorials[0].steps.size(), c.steps);
        }
        EXPECT_TRUE(log.ContainsFragment("tutorials.json: " + c.warning));
    }
}

TEST(TutorialDatabaseFile, DeepNestingGivesNoTutorialsAndNamesTheFile) {
    // The brackets are balanced, so depth is the fault under test, far past the limit of 64 that
    // the message names.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    LogCapture log;
    EXPECT_TRUE(TutorialDatabaseFile::Parse(File(deep), FourCarLevels(), "tutorials.json").tutorials.empty());
    EXPECT_TRUE(log.ContainsFragment("tutorials.json: no tutorial list: arrays and objects nested more than 64"));
}
