// The web benchmark's bot run, natively: the game scene at its start stage, the largest level (the last
// challenge level) started straight from there and emptied by the bot, on the page's window size and on a
// phone-sized one a quarter of it.

#include <string>

#include "E2eScene.h"
#include "bot/BotPage.h"
#include "flow/GameController.h"

namespace {

struct PageSize {
    int width;
    int height;
};

}  // namespace

class BotPageOnLargestLevel : public testing::TestWithParam<PageSize> {};

TEST_P(BotPageOnLargestLevel, WinsIt) {
    e2e::GameSceneRun game(e2e::ShippedContent(), {.width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(game.built);
    BotOptions options;
    options.print = [](const std::string&) {};
    const BotReport report = BotPage::PlayLargestLevel(game.runner, options);
    EXPECT_TRUE(report.ok) << report.failure;
    ASSERT_EQ(report.levels.size(), 1u);
    EXPECT_EQ(report.levels[0].type, LevelType::challenge);
    EXPECT_EQ(report.levels[0].id, GameController::LevelDatabase().AuthoredChallengeCount() - 1);
    EXPECT_TRUE(report.levels[0].won);
}

INSTANTIATE_TEST_SUITE_P(Pages, BotPageOnLargestLevel, testing::Values(PageSize{750, 1670}, PageSize{188, 418}),
                         [](const testing::TestParamInfo<PageSize>& page) {
                             return std::to_string(page.param.width) + "x" + std::to_string(page.param.height);
                         });
