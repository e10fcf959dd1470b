/*
 * Starts and replays levels through LevelController and checks what is on the table afterwards.
 * MainRun gives the scene a database of six levels that differ in car count, so a count is enough
 * to tell which level was spawned. A test starts a level, lets its coroutines run out by advancing
 * the runner, triggers a replay and then compares the current level pointer, the spawner's lists,
 * the static counters of GameController and the log. These statics are shared, so the scene has to
 * be built first and MainRun on top of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "PuzzleScene.h"
#include "flow/GameController.h"
#include "progression/StrengthUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"

namespace {

// Four main levels and two challenge levels, each with its own number of cars (2 + index) and one post.
struct MainRun {
    // Works on a copy of the scene's database. The copy shares the car and obstacle definitions by
    // pointer, so the pools the scene has already built for them still match the new levels.
    explicit MainRun(PuzzleScene& puzzle) : scene(puzzle) {
        auto database = std::make_shared<LevelDatabase>(scene.database);
        for (int i = 0; i < 6; ++i) {
            std::vector<MovableObjectData> cars;
            // Cars are 3 wide and stand 4 columns apart, which leaves one free column. The fullest
            // level has 2 + 5 = 7 cars, the last in columns 25 to 27 of 30.
            for (int c = 0; c < 2 + i; ++c) cars.emplace_back(scene.Car(5), Vector2(1 + 4 * c, 10), 0, false);
            LevelTap group;
            group.levels.push_back(MakeLevel({30, 30}, cars, {{scene.Post(), {2, 2}, 0, false}}));
            (i < 4 ? database->LevelTap : database->ChallengeLevelTap).push_back(group);
        }
        scene.game->levelDatabase = database;
        stamina = GameObject::Create("Stamina")->AddComponent<StrengthUI>();
    }
    const Level& Main(int id) const { return *scene.game->levelDatabase->GetLevel(id, LevelType::main); }
    // Lays the level out as a started level stands once its bounce-in is over.
    void Start(LevelType type, int id) {
        GameController::levelType = type;
        GameController::CurrentLevelId(id);
        LevelController::InitLevelWithTransition(id);
        scene.runner.AdvanceSeconds(2.0f);
    }
    // Compares the whole text and ignores the log level, so a line with anything appended is not
    // counted.
    int Count(const LogCapture& logs, const char* text) const {
        return static_cast<int>(std::count_if(logs.entries().begin(), logs.entries().end(),
                                              [text](const LogEntry& e) { return e.text == text; }));
    }
    PuzzleScene& scene;
    StrengthUI* stamina = nullptr;
};

}  // namespace

TEST(LevelController, ReplayingALaterMainLevelRestartsTheRunWithTheTransition) {
    PuzzleScene scene;
    MainRun run(scene);
    run.Start(LevelType::main, 2);
    // Compares addresses: the controller has to point into the database itself, not at an equal
    // copy.
    ASSERT_EQ(LevelController::CurrentLevel, &run.Main(2));
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
    // Capturing begins after the start, so the counts below cover the replay alone.
    LogCapture logs;
    LevelController::ReplayLevel();
    scene.runner.AdvanceSeconds(4.0f);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_EQ(LevelController::CurrentLevel, &run.Main(0));
    // Level 2 had four cars and level 0 has two, so this count shows that the table was really
    // refilled.
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
    EXPECT_EQ(run.Count(logs, "开始隐藏障碍物"), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "重新开始游戏  "));
    EXPECT_TRUE(GameController::isActiveTimeCountDown);
}

// Main level 0 and a challenge level are restarted in place: the level and its post stay, only the
// cars are hidden and spawned again.
TEST(LevelController, ReplayingTheFirstOrAChallengeLevelRespawnsOnlyItsCars) {
    struct Case {
        LevelType type;
        int id;
        int cars;
    };
    for (const Case c : {Case{LevelType::main, 0, 2}, Case{LevelType::challenge, 1, 7}}) {
        PuzzleScene scene;
        MainRun run(scene);
        run.Start(c.type, c.id);
        const Level* level = LevelController::CurrentLevel;
        ObstacleController* post = LevelObjectsSpawner::obstacles.at(0);
        scene.CarAt(0).finishSnap.stage = FinishStage::FINISHING;  // a car already on its way out
        LogCapture logs;
        LevelController::ReplayLevel();
        scene.runner.AdvanceSeconds(4.0f);
        EXPECT_EQ(LevelController::CurrentLevel, level);
        EXPECT_EQ(GameController::CurrentLevelId(), c.id);
        // The pointer check on the post is not enough by itself, since a pool can hand a returned
        // copy out again. The missing log line shows that the obstacles were not hidden at all.
        EXPECT_EQ(run.Count(logs, "开始隐藏障碍物"), 0);
        EXPECT_EQ(LevelObjectsSpawner::obstacles.at(0), post);
        EXPECT_EQ(run.Count(logs, "开始隐藏车辆"), 1);
        EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), c.cars);
        // The car set to FINISHING above must count as parked again, so its stage may not survive
        // the respawn.
        EXPECT_EQ(LevelObjectsSpawner::GetRestCar(), c.cars);
        EXPECT_TRUE(GameController::isActiveTimeCountDown);
    }
}

TEST(LevelController, ReplayingTheSameLevelCountsEveryCarAgain) {
    for (const auto& [type, id, cars] :
         {std::tuple{LevelType::main, 0, 2}, std::tuple{LevelType::challenge, 1, 7}}) {
        SCOPED_TRACE(id);
        PuzzleScene scene;
        MainRun run(scene);
        run.Start(type, id);
        scene.CarAt(0).FinishCar();  // it earns its coin and leaves
        scene.runner.AdvanceSeconds(1.0f);
        // The finished car has lowered the counter, for instance from 7 to 6 in the challenge
        // level. Without this drop the final check would prove nothing.
        ASSERT_EQ(GameController::remainingCars, cars - 1);
        LevelController::ReplayLevel();
        scene.runner.AdvanceSeconds(4.0f);
        ASSERT_EQ(LevelObjectsSpawner::GetRestCar(), cars);
        EXPECT_EQ(GameController::remainingCars, cars);
    }
}

TEST(LevelController, AReplayThatStaminaRefusesChangesNothing) {
    PuzzleScene scene;
    MainRun run(scene);
    run.Start(LevelType::main, 2);
    run.stamina->curStrength = 0;
    LogCapture logs;
    LevelController::ReplayLevel();
    scene.runner.AdvanceSeconds(2.0f);
    // The first message is logged before stamina is checked and the second after it, so one
    // without the other places the refusal between them.
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "重新开始关卡  1"));
    EXPECT_FALSE(logs.Contains(LogLevel::Info, "重新开始关卡  2"));
    EXPECT_EQ(GameController::CurrentLevelId(), 2);
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
}

// Repeats the steps of MainRun::Start by hand, because Start runs on for two seconds and would
// skip the time in which touch is off.
TEST(LevelController, ALevelStartLeavesTouchOffUntilTheSpawnDelayHasPassed) {
    PuzzleScene scene;
    MainRun run(scene);
    GameController::levelType = LevelType::main;
    GameController::CurrentLevelId(1);
    LogCapture logs;
    LevelController::InitLevelWithTransition(1);
    EXPECT_FALSE(UITouchHandler::Enabled);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "总车数 3"));
    // The counter is set when the call returns, before a single frame has run: level 1 has 2 + 1 =
    // 3 cars.
    EXPECT_EQ(GameController::remainingCars, 3);
    scene.runner.AdvanceFrames(3);
    EXPECT_FALSE(UITouchHandler::Enabled);
    scene.runner.AdvanceSeconds(0.5f);
    EXPECT_TRUE(UITouchHandler::Enabled);
    EXPECT_TRUE(GameController::isActiveTimeCountDown);
}
