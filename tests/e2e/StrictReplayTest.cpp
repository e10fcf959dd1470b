// The solver's plan plays out exactly in the game: every shipped level, one move per car in the plan's
// order, each car started only once the lot and the roads are clear, and no car ever bumps or stops where the
// plan did not say. The main levels are played on seven days in a row (all their variants); the challenge
// levels in a few parts, each its own test, so they run side by side.

#include <string>

#include "E2eScene.h"
#include "bot/Bot.h"
#include "engine/core/Clock.h"
#include "flow/GameController.h"

namespace {

constexpr std::int64_t kFirstDay = 20810;
constexpr int kChallengeParts = 6;

struct Part {
    int first = 0;
    int count = 0;
};

// Part `part` of the challenge list, cut so that every part holds about as many cars.
Part ChallengePart(int part) {
    const LevelDatabase& db = GameController::LevelDatabase();
    int total = 0;
    for (const LevelTap& group : db.ChallengeLevelTap)
        total += static_cast<int>(group.levels[0].movableObjects.size());
    Part found;
    int cars = 0;
    for (int lv = 0; lv < db.ChallengeLevelsCount(); ++lv) {
        const int in = cars * kChallengeParts / total;  // the part this level falls in
        cars +=
            static_cast<int>(db.ChallengeLevelTap[static_cast<std::size_t>(lv)].levels[0].movableObjects.size());
        if (in < part) found.first = lv + 1;
        if (in == part) ++found.count;
    }
    return found;
}

// The main run on the day, then part `part` of the challenge list (none when negative).
BotReport ReplayStrictly(int day, int part, Part& played) {
    FakeClock clock(e2e::OneOClockOnDay(kFirstDay + day));
    e2e::GameSceneRun game(e2e::ShippedContent());
    EXPECT_TRUE(game.built);
    if (part >= 0) played = ChallengePart(part);
    // A part after the first starts from a list unlocked up to its first level.
    GameController::Unlock_ChallengeLevelId(played.first);
    BotOptions options;
    options.strict = true;
    options.firstChallenge = played.first;
    options.challengeLimit = played.count;
    options.print = [](const std::string&) {};
    Bot bot(game.runner, options);
    return bot.Run();
}

void ExpectEveryCarLeftOnItsOneMove(const BotReport& report, std::size_t levels) {
    EXPECT_TRUE(report.ok) << report.failure;
    EXPECT_EQ(report.levels.size(), levels);
    for (const BotLevelResult& level : report.levels) {
        EXPECT_TRUE(level.won) << Bot::Describe(level);
        EXPECT_EQ(level.steps, level.cars) << Bot::Describe(level);
        EXPECT_EQ(level.replans, 0) << Bot::Describe(level);
    }
}

}  // namespace

class StrictReplayOnEachDay : public testing::TestWithParam<int> {};

TEST_P(StrictReplayOnEachDay, TheMainRunPlaysOutAsTheSolverPlans) {
    Part none;
    ExpectEveryCarLeftOnItsOneMove(ReplayStrictly(GetParam(), -1, none), 4);
}

INSTANTIATE_TEST_SUITE_P(SevenDays, StrictReplayOnEachDay, testing::Range(0, 7));

class StrictReplayOfChallenges : public testing::TestWithParam<int> {};

TEST_P(StrictReplayOfChallenges, EveryLevelOfThePartPlaysOutAsTheSolverPlans) {
    Part part;
    // The main run comes first in every part: its end leads to the challenge list.
    const BotReport report = ReplayStrictly(0, GetParam(), part);
    ASSERT_GT(part.count, 0);
    ExpectEveryCarLeftOnItsOneMove(report, 4u + static_cast<std::size_t>(part.count));
}

INSTANTIATE_TEST_SUITE_P(Parts, StrictReplayOfChallenges, testing::Range(0, kChallengeParts));

// The parts together are the whole list, each level once.
TEST(StrictReplay, TheChallengePartsCoverTheListOnce) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    int next = 0;
    for (int part = 0; part < kChallengeParts; ++part) {
        const Part p = ChallengePart(part);
        EXPECT_EQ(p.first, next) << part;
        next = p.first + p.count;
    }
    EXPECT_EQ(next, GameController::LevelDatabase().ChallengeLevelsCount());
}
