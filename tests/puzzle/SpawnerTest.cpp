/*
 * Checks the spawner's timing, its queries on the cars and the exchange of cars when the skin
 * changes. Crowd produces levels with a chosen number of cars and posts, because step times depend
 * on these counts. Some tests use Play to get a finished table, while others set CurrentLevel and
 * start the spawn coroutines themselves to watch the waves as they run. The spawner's lists, the
 * current level and the game's flags are static, so a new PuzzleScene is built for each case that
 * spawns something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PuzzleScene.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "flow/SkinStore.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObstacleController.h"

namespace {

// A 60 x 60 lot with `cars` 3x5 cars in rows of ten and `posts` posts along the bottom row.
Level Crowd(const PuzzleScene& scene, int cars, int posts) {
    // Cars are 3 x 5 and stand 5 columns and 7 rows apart, so two free cells remain between them.
    // Car 11 is the second of the second row, at column 1 + 5 = 6 and row 2 + 7 = 9. The posts at
    // row 58 stay well clear of the crowds used here.
    std::vector<MovableObjectData> c;
    for (int i = 0; i < cars; ++i)
        c.emplace_back(scene.Car(5), Vector2(1 + 5 * (i % 10), 2 + 7 * (i / 10)), 0, false);
    std::vector<ObstacleData> o;
    for (int i = 0; i < posts; ++i) o.emplace_back(scene.Post(), Vector2(2 + 2 * i, 58), 0, false);
    return MakeLevel({60, 60}, c, o);
}

}  // namespace

// The steps get shorter as the count grows. The counts 4 and 5 and the counts 9 and 10 lie on
// either side of a change, so a shifted limit would show.
TEST(LevelObjectsSpawner, StepTimesFollowTheCountBands) {
    struct Case {
        int count;
        float cars;
        float obstaclesAppearing;
    };
    for (const Case c :
         {Case{0, 0.05f, 0.03f}, Case{3, 0.05f, 0.03f}, Case{4, 0.05f, 0.03f}, Case{5, 0.03f, 0.02f},
          Case{7, 0.03f, 0.02f}, Case{9, 0.03f, 0.02f}, Case{10, 0.016f, 0.005f}, Case{12, 0.016f, 0.005f}}) {
        EXPECT_FLOAT_EQ(LevelObjectsSpawner::StepTime(c.count), c.cars) << c.count;
        EXPECT_FLOAT_EQ(LevelObjectsSpawner::ObstacleSpawnStepTime(c.count), c.obstaclesAppearing) << c.count;
    }
}

TEST(LevelObjectsSpawner, DelayTimeSumsTheWavesOfWhatIsOnTheTable) {
    struct Case {
        int obstacles;
        int cars;
        float delay;
    };
    // The delay is obstacles times their step plus cars times their step plus 0.25. For 4
    // obstacles and 12 cars that is 4 * 0.05 + 12 * 0.016 + 0.25 = 0.642, and for 5 and 3 it is
    // 0.15 + 0.15 + 0.25 = 0.55.
    for (const Case c : {Case{4, 12, 0.642f}, Case{0, 0, 0.25f}, Case{5, 3, 0.55f}, Case{10, 9, 0.68f}}) {
        PuzzleScene scene;
        LogCapture logs;
        scene.Play(Crowd(scene, c.cars, c.obstacles));
        EXPECT_NEAR(LevelObjectsSpawner::GetDelayTime(), c.delay, 1e-5f) << c.obstacles << " + " << c.cars;
        EXPECT_TRUE(logs.ContainsFragment("延迟时间  ")) << c.obstacles << " + " << c.cars;
    }
    PuzzleScene scene;
    LogCapture logs;
    scene.Play(Crowd(scene, 12, 4));
    LevelObjectsSpawner::GetDelayTime();
    // Also fixes how the number is printed, without trailing digits from the float sum.
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "延迟时间  0.642"));
}

// This overload takes the longer of the two waves where the one without a level adds them up. The
// step comes from the level passed in, the number of steps from the lists on the table.
TEST(LevelObjectsSpawner, LevelDelayTimeStepsByTheRecordsButCountsTheLists) {
    PuzzleScene scene;
    const Level level = Crowd(scene, 12, 3);
    // Nothing on the table yet: only the padding.
    LevelController::CurrentLevel = &level;
    EXPECT_FLOAT_EQ(LevelObjectsSpawner::GetDelayTime(level), 0.25f);
    scene.Play(level);
    // Three posts take 0.15 s and twelve cars 0.192 s, so the cars decide and the result is 0.442.
    EXPECT_NEAR(LevelObjectsSpawner::GetDelayTime(level), std::max(0.05f * 3, 0.016f * 12) + 0.25f, 1e-6f);
    // Stepped by the level's counts even when the table holds something else.
    const Level small = Crowd(scene, 2, 1);
    // Two cars and one post would both step by 0.05, but the table still holds twelve cars: 12 *
    // 0.05 + 0.25 = 0.85.
    EXPECT_NEAR(LevelObjectsSpawner::GetDelayTime(small), std::max(0.05f * 3, 0.05f * 12) + 0.25f, 1e-6f);
}

TEST(LevelObjectsSpawner, CarsBounceInOneStepApartAndBecomeTappableAfterTheWave) {
    for (const int count : {3, 7, 12}) {
        PuzzleScene scene;
        LogCapture logs;
        const Level level = Crowd(scene, count, 0);
        LevelController::CurrentLevel = &level;
        // Cleared first, so that the flag can only be true at the end if the spawn wave has set
        // it.
        GameController::isReturnActive = false;
        LevelController::instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceCars());
        // Holds the frame in which each car first had a size above zero; -1 means it has not grown
        // yet, which keeps later frames from overwriting the first.
        std::vector<int> grewAt(static_cast<std::size_t>(count), -1);
        for (int frame = 0; frame < 120; ++frame) {
            scene.runner.AdvanceFrames(1);
            for (int k = 0; k < LevelObjectsSpawner::MovablesCount(); ++k)
                if (grewAt[k] < 0 && LevelObjectsSpawner::GetCar(k)->transform().localScale().x > 0.0f)
                    grewAt[k] = frame;
        }
        // Between the first and the last car lie count - 1 steps, and 60 frames make a second.
        // Growth is only seen in whole frames, hence the tolerance of one frame.
        const float perCar =
            static_cast<float>(grewAt.back() - grewAt.front()) / 60.0f / static_cast<float>(count - 1);
        EXPECT_NEAR(perCar, LevelObjectsSpawner::StepTime(count), 1.0f / 60.0f) << count << " cars";
        for (int k = 0; k < count; ++k) {
            const MovableController* car = LevelObjectsSpawner::GetCar(k);
            EXPECT_FLOAT_EQ(car->transform().localScale().x, level.movableScale);
            EXPECT_TRUE(car->isActive);
        }
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "车辆生成成功"));
        EXPECT_TRUE(GameController::isReturnActive);
    }
}

TEST(LevelObjectsSpawner, NoCarIsTappableDuringTheSpawnWave) {
    PuzzleScene scene;
    const Level level = Crowd(scene, 3, 2);
    LevelController::CurrentLevel = &level;
    LevelController::instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceCars());
    LevelController::instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceObstacles());
    // Just past the 0.5 s after which obstacles appear, so both lists are filled while the cars
    // are still locked.
    scene.runner.AdvanceSeconds(0.55f);
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    for (const MovableController* car : LevelObjectsSpawner::movables) EXPECT_FALSE(car->isActive);
    // Obstacles come 0.5 s after the cars began.
    EXPECT_EQ(LevelObjectsSpawner::obstacles.size(), 2u);
    scene.runner.AdvanceSeconds(0.5f);
    for (const MovableController* car : LevelObjectsSpawner::movables) EXPECT_TRUE(car->isActive);
    for (const ObstacleController* o : LevelObjectsSpawner::obstacles)
        EXPECT_FLOAT_EQ(o->transform().localScale().x, level.obstacleScale);
}

// Both bounce-outs empty the table whatever their flag says. The flag only decides whether that
// side counts as finished, and the level is finished when both sides do.
TEST(LevelObjectsSpawner, TheTableIsClearOnlyWhenBothBounceOutsRanWithFinish) {
    struct Case {
        bool cars;
        bool obstacles;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        PuzzleScene scene;
        scene.Play(Crowd(scene, 3, 2));
        LevelController::instance->StartCoroutine(LevelObjectsSpawner::HideBounceObstacles(c.obstacles));
        LevelController::instance->StartCoroutine(LevelObjectsSpawner::HideBounceCars(c.cars));
        scene.runner.AdvanceSeconds(1.5f);
        EXPECT_EQ(LevelObjectsSpawner::CheckLevelIsFinish(), c.cars && c.obstacles);
        EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
        EXPECT_TRUE(LevelObjectsSpawner::obstacles.empty());
        // An empty list alone would not show that the copies went back to their pools and can be
        // used again.
        for (const auto& [definition, pool] : LevelPoolHandler::movablePools) EXPECT_EQ(pool->ActiveCount(), 0);
        for (const auto& [definition, pool] : LevelPoolHandler::obstaclePools) EXPECT_EQ(pool->ActiveCount(), 0);
    }
}

TEST(LevelObjectsSpawner, QueriesCountParkedCars) {
    PuzzleScene scene;
    // An empty table counts as being down to the last car, with none left to park.
    EXPECT_TRUE(LevelObjectsSpawner::CheckIsLastCar());
    EXPECT_EQ(LevelObjectsSpawner::GetRestCar(), 0);
    scene.Play(MakeLevel({30, 30}, {{scene.Car(5), {2, 10}, 0, false}, {scene.Car(9), {12, 10}, 0, false}}));
    EXPECT_FALSE(LevelObjectsSpawner::CheckIsLastCar());
    EXPECT_TRUE(LevelObjectsSpawner::CheckExsitLongCar());
    EXPECT_FALSE(LevelObjectsSpawner::CheckCarIsMoving());
    scene.Move(0, {0, -80});
    // The car counts as moving as soon as the drag is accepted, before a frame has run.
    EXPECT_TRUE(LevelObjectsSpawner::CheckCarIsMoving());
    scene.CarAt(1).finishSnap.stage = FinishStage::MOVING_IN_PARKING;
    // A car that has reached MOVING_IN_PARKING is no longer counted as parked, although it is
    // still in the list.
    EXPECT_EQ(LevelObjectsSpawner::GetRestCar(), 1);
    EXPECT_FALSE(LevelObjectsSpawner::CheckExsitLongCar() && LevelObjectsSpawner::GetRestCar() == 2);
    scene.CarAt(0).finishSnap.stage = FinishStage::FINISHING;
    // Both cars are now on their way out, so the answer is the same as for the empty table above.
    EXPECT_TRUE(LevelObjectsSpawner::CheckIsLastCar());
}

TEST(LevelObjectsSpawner, OnlyTheTutorialsCarStaysBright) {
    PuzzleScene scene;
    scene.Play(MakeLevel({30, 30}, {{scene.Car(5), {2, 10}, 0, false}, {scene.Car(5), {12, 10}, 0, false}}));
    LevelObjectsSpawner::SetInteractables(&scene.CarAt(1));
    // The flag changes at once, while the grey fades in over time and is therefore read a little
    // more than a second later.
    EXPECT_FALSE(scene.CarAt(0).IsInteractable);
    EXPECT_TRUE(scene.CarAt(1).IsInteractable);
    scene.runner.AdvanceSeconds(1.1f);
    EXPECT_GE(scene.CarAt(0).propertyBlock.GetFloat(MovableController::GrayscaleIntensityId()), 1.0f);
    LevelObjectsSpawner::ResetInteractables();
    scene.runner.AdvanceSeconds(1.1f);
    EXPECT_TRUE(scene.CarAt(0).IsInteractable);
    EXPECT_LE(scene.CarAt(0).propertyBlock.GetFloat(MovableController::GrayscaleIntensityId()), 0.0f);
}

namespace {

// Fills in only the id and the type; the id of 3 is what the skin test reads back from
// GameController.
std::shared_ptr<const SkinProduct> CarSkin() {
    auto product = std::make_shared<SkinProduct>();
    product->id = 3;
    product->type = ProductType::CarSkin;
    return product;
}

}  // namespace

TEST(LevelObjectsSpawner, ACarSkinChangeDuringALevelBringsBackOnlyTheParkedCarsWhereTheyStood) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false}, {scene.Car(5), {12, 20}, 0, false}}));
    // Kept as a reference, because CarAt(0) will mean the other car once this one has left the
    // list.
    MovableController& leaving = scene.CarAt(0);
    scene.Move(0, {0, 80});
    // The car has to drive the whole way out and return to its pool, so the wait may take 1200
    // frames instead of the usual 600.
    scene.RunUntil([&] { return !leaving.gameObject().activeSelf(); }, 1200);
    // The other one has moved since the level began: it stands two cells above its record.
    MovableController& moved = scene.CarAt(0);
    // Moving the car away from its record tells the two possible sources apart: a respawn from the
    // level's data would put it two cells lower.
    const Vector3 parkedAt = moved.Position() + Vector3(0, 0, 2);
    moved.Position(parkedAt);
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 1);

    GameController::SetCarSkin(CarSkin());
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    // Fetched again, since the skin change replaces the copies and the earlier reference belongs
    // to an old one.
    const MovableController& parked = scene.CarAt(0);
    EXPECT_EQ(parked.Position(), parkedAt);
    EXPECT_TRUE(parked.isActive);
    EXPECT_EQ(GameController::CarsSkinId(), 3);
    // Old copies are destroyed with a delay, and their end must not take the new car off the list
    // or finish the level.
    scene.runner.AdvanceFrames(2);  // the old copies are gone
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    EXPECT_FALSE(LevelController::isFinish);
}

TEST(LevelObjectsSpawner, ACarSkinChangeWhileTheLastCarLeavesWinsTheLevel) {
    PuzzleScene scene;
    GameController::CurrentLevelId(7);  // a main id past the run: the win routine ends after the bounce-out
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false}}));
    scene.Move(0, {0, 80});
    // Stops as soon as no car is parked any more, which is before the level has been won in the
    // normal way.
    scene.RunUntil([] { return LevelObjectsSpawner::GetRestCar() == 0; });
    GameController::SetCarSkin(CarSkin());
    // There is no parked car to bring back, so the exchange leaves the table empty. The level must
    // then be won here, as the car that would have finished it is gone.
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    EXPECT_TRUE(LevelController::isFinish);
}
