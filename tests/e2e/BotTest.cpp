// The level bot over the shipped content: on each of seven days in a row (the clock pinned) it wins that
// day's main run, so all seven variants of every main level are played, and it wins every challenge level.
// At every level's start the view is checked: the lot fills the screen (three quarters of its width or more
// than half its height) and nothing past the scenery shows — no empty background, no edge of the world or of
// the scenery, no road end, so a leaving car always drops out of sight before it reaches one. A challenge it is
// to play that stays locked fails the run.

#include <string>
#include <vector>

#include "E2eScene.h"
#include "bot/Bot.h"
#include "engine/core/Clock.h"
#include "flow/GameController.h"
#include "puzzle/LevelController.h"

namespace {

constexpr std::int64_t kFirstDay = 20810;  // 2026-12-23

std::string Name(const BotLevelResult& level) {
    return std::string(level.type == LevelType::main ? "main " : "challenge ") + std::to_string(level.id);
}

void ExpectWonWithAFullView(const BotReport& report) {
    EXPECT_TRUE(report.ok) << report.failure;
    for (const BotLevelResult& level : report.levels) {
        EXPECT_TRUE(level.won) << Bot::Describe(level);
        EXPECT_GE(level.steps, level.cars) << Bot::Describe(level);
        EXPECT_TRUE(level.view.lotWidthShare >= 0.75f || level.view.lotHeightShare >= 0.55f)
            << Name(level) << ": the lot spans " << level.view.lotWidthShare << " of the width and "
            << level.view.lotHeightShare << " of the height";
        for (const std::string& fault : level.view.faults) ADD_FAILURE() << Name(level) << ": " << fault;
    }
}

// The variant a main level shows on a day, by the days it is shifted against the first.
int VariantOn(std::int64_t day, int index) {
    const int shift[] = {0, 3, 2, 0};
    return static_cast<int>(((day - shift[index]) % 7 + 7) % 7);
}

}  // namespace

class BotOnEachDay : public testing::TestWithParam<int> {};

TEST_P(BotOnEachDay, WinsThatDaysMainRunWithTheLotFillingTheScreen) {
    const std::int64_t day = kFirstDay + GetParam();
    FakeClock clock(e2e::OneOClockOnDay(day));
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    std::vector<int> variants;
    BotOptions options;
    options.challengeLimit = 0;
    options.print = [](const std::string&) {};
    options.onPlayable = [&](LevelType, int id) {
        const auto& group = GameController::LevelDatabase().LevelTap[static_cast<std::size_t>(id)].levels;
        for (std::size_t v = 0; v < group.size(); ++v)
            if (&group[v] == LevelController::CurrentLevel) variants.push_back(static_cast<int>(v));
    };
    Bot bot(game.runner, options);
    const BotReport report = bot.Run();
    ExpectWonWithAFullView(report);
    ASSERT_EQ(report.levels.size(), 4u);
    ASSERT_EQ(variants.size(), 4u);
    for (int index = 0; index < 4; ++index) EXPECT_EQ(variants[index], VariantOn(day, index)) << index;
}

INSTANTIATE_TEST_SUITE_P(SevenDays, BotOnEachDay, testing::Range(0, 7));

TEST(Bot, WinsEveryChallengeLevelWithTheLotFillingTheScreen) {
    FakeClock clock(e2e::OneOClockOnDay(kFirstDay));
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    BotOptions options;
    options.print = [](const std::string&) {};
    Bot bot(game.runner, options);
    const BotReport report = bot.Run();
    ExpectWonWithAFullView(report);
    EXPECT_EQ(report.levels.size(),
              4u + static_cast<std::size_t>(GameController::LevelDatabase().AuthoredChallengeCount()));
}

// A player who has cleared the authored list plays on into the generated levels, each opened from its cell
// on the map's later pages. (`scripts/endless-check` plays on to level 60.)
TEST(Bot, WinsGeneratedChallengeLevelsOpeningEachFromItsCell) {
    FakeClock clock(e2e::OneOClockOnDay(kFirstDay));
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    const int first = GameController::LevelDatabase().AuthoredChallengeCount();
    BotOptions options;
    options.print = [](const std::string&) {};
    options.atHome = [first] { GameController::Unlock_ChallengeLevelId(first); };
    options.firstChallenge = first;
    options.challengeLimit = 12;
    Bot bot(game.runner, options);
    const BotReport report = bot.Run();
    ExpectWonWithAFullView(report);
    ASSERT_EQ(report.levels.size(), 4u + 12u);
    EXPECT_EQ(report.levels.back().id, first + 11);
    EXPECT_GE(GameController::Unlock_ChallengeLevelId(), first + 11) << "each win unlocked the next";
}

TEST(Bot, FailsWhenAChallengeItIsToPlayIsStillLocked) {
    FakeClock clock(e2e::OneOClockOnDay(kFirstDay));
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    BotOptions options;
    options.firstChallenge = 1;  // a new player has only challenge 0 open
    options.challengeLimit = 1;
    options.print = [](const std::string&) {};
    Bot bot(game.runner, options);
    const BotReport report = bot.Run();
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.failure, "challenge 1 is still locked");
    EXPECT_NE(Bot::Summary(report).find("FAILED"), std::string::npos) << Bot::Summary(report);
}
