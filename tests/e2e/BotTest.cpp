// The level bot over the shipped content: it wins the main run and every challenge level through pointer
// events, and at every level's start the ends of the four roads lie outside the camera's view, so a leaving
// car always drops out of sight before it reaches one.

#include <string>
#include <vector>

#include "Bot.h"
#include "E2eScene.h"
#include "engine/core/GameObject.h"
#include "flow/EnvironmentController.h"
#include "puzzle/LevelController.h"

TEST(Bot, WinsTheShippedMainRunAndEveryChallengeLevel) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    std::vector<std::string> endsInView;
    BotOptions options;
    options.print = [](const std::string&) {};
    options.onPlayable = [&](LevelType type, int id) {
        const EnvironmentController& environment = *LevelController::Environment;
        for (const Transform* end : {environment.topRoadEndPoint, environment.rightRoadEndPoint,
                                     environment.bottomRoadEndPoint, environment.leftOutRoadEndPoint})
            if (CameraController::MainCamera->IsVisible(Bounds(end->position(), Vector3(3, 2, 9))))
                endsInView.push_back(std::string(type == LevelType::main ? "main " : "challenge ") +
                                     std::to_string(id) + ": " + end->gameObject().name());
    };
    Bot bot(game.runner, options);
    const BotReport report = bot.Run();
    EXPECT_TRUE(report.ok) << report.failure;
    EXPECT_EQ(report.levels.size(), 4u + 26u);
    for (const BotLevelResult& level : report.levels) {
        EXPECT_TRUE(level.won) << Bot::Describe(level);
        EXPECT_GE(level.steps, level.cars) << Bot::Describe(level);
    }
    EXPECT_TRUE(endsInView.empty()) << endsInView.front();
}
