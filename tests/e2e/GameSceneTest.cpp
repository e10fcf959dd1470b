// The real game scene played by pointer events: start by a tap in the start stage, a move that bumps into a
// crossing car, the crossing car driven out, then the rest; the win leads straight on to main level 1. A
// skipped level's coin rain and world-space win panel. And content the scene refuses to start with.

#include <algorithm>
#include <string>

#include "E2eScene.h"
#include "common/PrefKey.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentWinPanel.h"
#include "flow/GameController.h"
#include "level/CarTuning.h"
#include "level/Level.h"
#include "progression/LuckyBoxUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"

namespace {

// A 9 x 12 lot: A (3 x 5, nose up) under C (3 x 6, lying across A's way out, nose right), B (nose down)
// beside them. A's first move up bumps into C; C leaves right, then A up and B down.
const std::string kSmallLevel = e2e::LevelFile(9, 12, {{0, 1, 5, 0}, {1, 6, 1, 90}, {0, 7, 11, 180}});

struct SmallLevelRun {
    SmallLevelRun() {
        folder.WriteOnlyLevel("small.json", kSmallLevel);
        scene = std::make_unique<e2e::GameSceneRun>(folder.path());
    }
    e2e::ContentFolder folder;
    std::unique_ptr<e2e::GameSceneRun> scene;
};

bool Playable() {
    return LevelController::CurrentLevel && UITouchHandler::Enabled && GameController::isActiveTimeCountDown &&
           LevelObjectsSpawner::MovablesCount() == 3 &&
           std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) { return car->isActive; });
}

}  // namespace

TEST(GameScene, PlaysASmallLevelToAWinThroughPointerEventsOnly) {
    SmallLevelRun run;
    e2e::GameSceneRun& game = *run.scene;
    ASSERT_TRUE(game.built);

    // The start stage takes a tap on the empty field once the touch handler's start delay is over.
    ASSERT_TRUE(game.AdvanceUntil(
        [] { return GameController::StartStage && GameController::isActive && UITouchHandler::Enabled; }, 10.0f));
    game.runner.AdvanceSeconds(UITouchHandler::kStartDelay);
    const Vector2 field(375.0f, 835.0f);
    ASSERT_NE(EventSystem::RaycastTopmost(field), nullptr);
    ASSERT_NE(EventSystem::RaycastTopmost(field)->GetComponent<UITouchHandler>(), nullptr);
    game.runner.Tap(field);
    ASSERT_TRUE(game.AdvanceUntil(Playable, 10.0f));
    game.runner.AdvanceSeconds(0.6f);  // the camera's move into the game pose

    MovableController& a = *LevelObjectsSpawner::GetCar(0);
    MovableController& c = *LevelObjectsSpawner::GetCar(1);
    MovableController& b = *LevelObjectsSpawner::GetCar(2);
    const int steps = GameController::curStepRemain;
    const int coins = GameController::CoinsCount();

    // A drives up into C: it stops on the last whole cell before C, bumps, and C tilts.
    const Vector3 aStart = a.Position();
    game.DragCar(a, {0, 0, 1});
    bool tilted = false;
    ASSERT_TRUE(game.AdvanceUntil(
        [&] {
            tilted = tilted || c.IsTilting;
            return a.isCollisionMovement;
        },
        2.0f));
    ASSERT_TRUE(game.AdvanceUntil([&] { return !a.isMoving && !a.isCollisionMovement; }, 2.0f));
    EXPECT_TRUE(tilted || c.IsTilting);
    EXPECT_NEAR(a.Position().z, aStart.z + 1.0f, 1e-4f);
    EXPECT_NEAR(a.Position().x, aStart.x, 1e-4f);
    EXPECT_EQ(a.finishSnap.stage, FinishStage::WAITING);
    EXPECT_EQ(GameController::curStepRemain, steps - 1);

    // C leaves to the right, then A up and B down; each earns its coin.
    game.DragCar(c, {1, 0, 0});
    ASSERT_TRUE(game.AdvanceUntil([&] { return c.IsFinishing; }, 3.0f));
    EXPECT_EQ(c.Road, LevelController::Environment->rightRoad);
    game.runner.AdvanceSeconds(0.5f);
    game.DragCar(a, {0, 0, 1});
    ASSERT_TRUE(game.AdvanceUntil([&] { return a.IsFinishing; }, 3.0f));
    EXPECT_EQ(a.Road, LevelController::Environment->topRoad);
    game.DragCar(b, {0, 0, -1});
    ASSERT_TRUE(game.AdvanceUntil([&] { return b.IsFinishing; }, 3.0f));
    EXPECT_EQ(b.Road, LevelController::Environment->bottomRoad);

    // The last car's leaving starts the win; main level 0 leads straight on to level 1 with no win screen.
    ASSERT_TRUE(game.AdvanceUntil([] { return LevelController::isFinish; }, 5.0f));
    EXPECT_EQ(GameController::curStepRemain, steps - 4);
    EXPECT_EQ(GameController::CoinsCount(), coins + 3);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::CurrentLevelId() == 1 && Playable(); }, 10.0f));
    EXPECT_EQ(GameController::levelType, LevelType::main);
}

TEST(GameScene, RefusesToStartOnContentItCannotUse) {
    const struct {
        const char* name;
        const char* database;
        const char* logged;
    } cases[] = {
        {"broken JSON", "{\"LevelTap\": [", "database.json"},
        {"three main groups",
         R"({"movableObjects":[{"shopIndex":0,"fieldElement":{"size":{"x":3,"y":5}}}],"obstacles":[],
             "LevelTap":[{"levels":["small.json"]},{"levels":["small.json"]},{"levels":["small.json"]}]})",
         "database.json"},
        {"no database", nullptr, "database.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::ContentFolder folder;
        folder.Write("levels/small.json", kSmallLevel);
        if (c.database) folder.Write("levels/database.json", c.database);
        LogCapture log;
        e2e::GameSceneRun run(folder.path());
        EXPECT_FALSE(run.built);
        EXPECT_TRUE(log.ContainsFragment(c.logged));
        EXPECT_TRUE(log.ContainsFragment("the game cannot start"));
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    }
}

TEST(GameScene, SkippedLevelRainsItsCoinsIntoTheWinPanelWhoseButtonTakesATap) {
    SmallLevelRun run;
    e2e::GameSceneRun& game = *run.scene;
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    GameController::StartGame_MainType();
    ASSERT_TRUE(game.AdvanceUntil(Playable, 10.0f));
    const int coins = GameController::CoinsCount();

    // What the skip button does once its video is watched: the level ends with the environment's win panel,
    // its three coins fall onto the floor and fly into the panel's coin icon; then its buttons come.
    // Within 3 s of game time: the coins reach the gather trigger on the icon, since the 2 s give-up after
    // the pull (0.7 s after landing, itself after the panel's 0.4 s delay and the fall) would come later.
    GameController::SkipLevel();
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::WinStage; }, 3.0f));
    const EnvironmentController& environment = *LevelController::Environment;
    EXPECT_EQ(environment.collectedAmount, 3);

    // The normal button is a world-space button: a tap on it is a ray on layer 10 from the camera.
    const EnvironmentWinPanel& panel = *environment.GetEnvironmentWinPanel();
    ASSERT_NE(panel.getNormalButton, nullptr);
    game.runner.AdvanceSeconds(0.6f);  // its fade-in
    const auto corners = panel.getNormalButton->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 screen = CameraController::MainCamera->WorldToScreenPoint(centre);
    game.runner.Tap({screen.x, screen.y});
    game.runner.AdvanceFrames(2);
    EXPECT_EQ(GameController::CoinsCount(), coins + 3);
    EXPECT_FALSE(GameController::WinStage);
    ASSERT_TRUE(
        game.AdvanceUntil([] { return LuckyBoxUI::Instance() && LuckyBoxUI::Instance()->IsShowPanel(); }, 3.0f));
}

TEST(GameScene, StartsWithTheBuiltInValuesWhenItsTuningIsBroken) {
    e2e::ContentFolder folder;
    folder.WriteOnlyLevel("small.json", kSmallLevel);
    folder.Write("tuning/game_configurations.json", "{\"collisionData\": [");
    folder.Write("tuning/cars.json", "{\"maxSpeed\": 99}");
    LogCapture log;
    e2e::GameSceneRun game(folder.path());
    ASSERT_TRUE(game.built);
    EXPECT_TRUE(log.ContainsFragment("game_configurations.json"));
    EXPECT_TRUE(log.ContainsFragment("cars.json"));
    // The cars keep speeds the grid snap is safe with.
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    GameController::StartGame_MainType();
    ASSERT_TRUE(game.AdvanceUntil(Playable, 10.0f));
    EXPECT_EQ(LevelObjectsSpawner::GetCar(0)->maxSpeed, CarTuning{}.maxSpeed);
}
