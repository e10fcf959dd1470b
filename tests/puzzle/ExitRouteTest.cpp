#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PuzzleScene.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/Coin.h"
#include "flow/CoinsRain.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "level/Placement.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObjectPool.h"

namespace {

// A camera over the lot, so a leaving car stays in view for a while on its road.
void LookDownAt(Vector2 lot, float height = 60.0f) {
    GameObject* eye = GameObject::Create("Camera");
    eye->tag("MainCamera");
    eye->transform().SetPositionAndRotation({lot.x / 2, height, lot.y / 2}, Math::Euler(90, 0, 0));
    eye->AddComponent<Camera>();
}

// The stages a car goes through, each with the pose it began in.
struct StageLog {
    std::vector<FinishSnap> stages;
    void Watch(const MovableController& car) {
        const FinishSnap snap = car.Snap();
        if (car.IsFinishing && (stages.empty() || stages.back().stage != snap.stage)) stages.push_back(snap);
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& label, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

}  // namespace

TEST(ExitRoute, AForwardCarEarnsItsCoinDrivesToTheEdgeTurnsRightAndLeaves) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false}, {scene.Car(5), {12, 20}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    const float x = car.Position().x;
    scene.Move(0, {0, 80});
    StageLog log;
    scene.RunUntil([&] {
        log.Watch(car);
        return !car.gameObject().activeSelf();
    });
    // Nobody to give way to: it goes on at once from WAITING.
    ASSERT_EQ(log.stages.size(), 3u);
    EXPECT_EQ(log.stages[0].stage, FinishStage::MOVING_IN_PARKING);
    EXPECT_EQ(log.stages[1].stage, FinishStage::ROTATING);
    EXPECT_EQ(log.stages[2].stage, FinishStage::FINISHING);
    // The edge of the lot, then a quarter turn to the right around a centre 2.5 to its right.
    ExpectNear(log.stages[1].position, {x, 0, 30}, "edge");
    ExpectNear(log.stages[2].position, {x + 2.5f, 0, 32.5f}, "after the turn");
    EXPECT_NEAR(log.stages[2].euler.y, 90.0f, 1e-3f);
    EXPECT_EQ(GameController::getCoinAmount, 1);
    EXPECT_EQ(GameController::remainingCars, 1);
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    EXPECT_FALSE(car.IsFinishing);
}

TEST(ExitRoute, AReversingCarBacksOutBeyondTheEdgeBeforeItTurns) {
    PuzzleScene scene;
    // Nose toward -z, pushed toward +z: it backs out of the top edge.
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {5, 12}, 180, false}, {scene.Car(5), {12, 20}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    const float x = car.Position().x;
    scene.Move(0, {0, 80});
    ASSERT_TRUE(car.isMovingBackwards);
    StageLog log;
    scene.RunUntil([&] {
        log.Watch(car);
        return !car.gameObject().activeSelf();
    });
    ASSERT_EQ(log.stages.size(), 3u);
    ExpectNear(log.stages[1].position, {x, 0, 31.5f}, "1.5 beyond the edge");
    // The reversing turn takes 90 degrees off the yaw: the car ends heading +x, like a forward one.
    EXPECT_NEAR(Math::Repeat360(log.stages[2].euler.y), 90.0f, 0.01f);
}

// The edge target of the drive out of the lot, for each way out, driving forward and reversing: the lot's
// edge in the direction of the move, 1.5 beyond it for a reversing car, on the car's own line.
TEST(ExitRoute, EveryWayOutDrivesToItsEdgeOfTheLot) {
    struct Case {
        const char* name;
        int angle;
        Vector2 finger;
        bool reversing;
        Vector3 target;  // NAN: the car's own coordinate
    };
    const float own = std::nanf("");
    const Case cases[] = {
        {"+z forward", 0, {0, 80}, false, {own, 0, 30}},   {"+z reversing", 180, {0, 80}, true, {own, 0, 31.5f}},
        {"-z forward", 180, {0, -80}, false, {own, 0, 0}}, {"-z reversing", 0, {0, -80}, true, {own, 0, -1.5f}},
        {"+x forward", 90, {80, 0}, false, {20, 0, own}},  {"+x reversing", 270, {80, 0}, true, {21.5f, 0, own}},
        {"-x forward", 270, {-80, 0}, false, {0, 0, own}}, {"-x reversing", 90, {-80, 0}, true, {-1.5f, 0, own}},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        // A second car in the top-right corner, out of every lane of the first, keeps the level going.
        scene.Play(
            MakeLevel({20, 30}, {{scene.Car(5), {8, 12}, c.angle, false}, {scene.Car(5), {16, 0}, 0, false}}));
        MovableController& car = scene.CarAt(0);
        const Vector3 start = car.Position();
        scene.Move(0, c.finger);
        EXPECT_EQ(car.isMovingBackwards, c.reversing) << c.name;
        StageLog log;
        scene.RunUntil([&] {
            log.Watch(car);
            return log.stages.size() >= 2;
        });
        ASSERT_EQ(log.stages[1].stage, FinishStage::ROTATING) << c.name;
        const Vector3 expected(std::isnan(c.target.x) ? start.x : c.target.x, 0,
                               std::isnan(c.target.z) ? start.z : c.target.z);
        ExpectNear(log.stages[1].position, expected, c.name);
    }
}

TEST(ExitRoute, TurnsTakeTheirTimeAndEndOnTheirArcs) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false}, {scene.Car(5), {12, 12}, 0, false}}));
    // Forward at 10: a quarter circle of radius 2.5 in 0.3926991 s.
    MovableController& forward = scene.CarAt(0);
    forward.speed = 10.0f;
    const Vector3 p = forward.Position();
    const RoutineHandle turn = forward.StartCoroutine(forward.MoveInCircle());
    int frames = 0;
    scene.RunUntil([&] { return !turn.running() || (++frames, false); });
    EXPECT_EQ(frames, static_cast<int>(std::ceil(0.3926991f * 60.0f - 1e-4f)));
    ExpectNear(forward.Position(), p + Vector3(2.5f, 0, 2.5f), "quarter circle");
    EXPECT_NEAR(forward.Euler().y, 90.0f, 1e-3f);

    // Reversing at 40: halves of 0.1 s and 2 units on a radius of 8 / π, 45 degrees each.
    MovableController& reverse = scene.CarAt(1);
    reverse.speed = 40.0f;
    const Vector3 q = reverse.Position();
    const float r = 8.0f / Math::kPi;
    const auto right = [](float a) { return Vector3(std::cos(a), 0, -std::sin(a)); };
    const Vector3 c1 = q + r * right(0.0f);
    const Vector3 p1 = c1 - r * right(-Math::kPi / 4);
    const Vector3 c2 = p1 - r * right(-Math::kPi / 4);
    const Vector3 expected = c2 + r * right(-Math::kPi / 2);
    const RoutineHandle back = reverse.StartCoroutine(reverse.BeckwardsCircle());
    frames = 0;
    scene.RunUntil([&] { return !back.running() || (++frames, false); });
    EXPECT_NEAR(frames, 12, 1);
    ExpectNear(reverse.Position(), expected, "two arcs");
    EXPECT_NEAR(Math::Repeat360(reverse.Euler().y), 270.0f, 1e-2f);
}

TEST(ExitRoute, ACarGivesWayToALeavingCarComingAlongItsRoadThenFollows) {
    PuzzleScene scene;
    const Vector2 lot{20, 30};
    LookDownAt(lot);
    // The first car leaves at x 3.5 and drives along the top road toward +x, past the second car's exit
    // at 13.5.
    scene.Play(MakeLevel(lot, {{scene.Car(5), {2, 8}, 0, false}, {scene.Car(5), {12, 3}, 0, false}}));
    MovableController& first = scene.CarAt(0);
    MovableController& second = scene.CarAt(1);
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return first.Snap().stage == FinishStage::FINISHING; });
    scene.Move(1, {0, 80});
    scene.RunUntil([&] { return second.IsWaitingForOtherCarToPass; });
    EXPECT_EQ(second.Snap().stage, FinishStage::WAITING);
    // It waits until the first car is past it by more than the first car's length.
    scene.RunUntil([&] { return !second.IsWaitingForOtherCarToPass; });
    const Vector3 end = LevelController::GetFinishPosition(second.Road);
    EXPECT_GT(glm::distance(second.Position(), end), glm::distance(first.Position(), end) + first.Length() - 1.0f);
    scene.RunUntil([&] { return second.Snap().stage == FinishStage::MOVING_IN_PARKING; });
}

TEST(ExitRoute, TheGiveWayTestSkipsCarsThatPassedOrWaitOrUseAnotherRoad) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 20}, 0, false}, {scene.Car(5), {12, 20}, 0, false}}));
    MovableController& current = scene.CarAt(0);
    MovableController& other = scene.CarAt(1);
    const Vector3 end = scene.environment->GetFinishPosition(scene.topRoad);
    current.Road = scene.topRoad;
    current.Position(end - Vector3(30, 0, 0));
    other.IsFinishing = true;
    other.Road = scene.topRoad;
    struct Case {
        float otherBehind;  // along the road, + farther from the end than current
        bool waiting;
        bool sameRoad;
        bool yields;
    };
    const Case cases[] = {
        {8, false, true, true},    // coming along, close
        {-4, false, true, true},   // ahead by less than its length: still too close
        {-6, false, true, false},  // ahead by more than its length: gone by
        {16, false, true, false},  // coming, but farther than half lengths + 10
        {8, true, true, false},    // itself waiting
        {8, false, false, false},  // on another road
    };
    for (const Case& c : cases) {
        other.Position(current.Position() - Vector3(c.otherBehind, 0, 0));
        other.IsWaitingForOtherCarToPass = c.waiting;
        other.Road = c.sameRoad ? scene.topRoad : scene.rightRoad;
        EXPECT_EQ(LevelController::IsOtherFinishingMovableClose(&current), c.yields) << c.otherBehind;
    }
}

TEST(ExitRoute, TheWinStartsOnceWhileTheLastCarsStillDrive) {
    // Two cars leave close behind each other: both reach their road stage with no parked car left.
    PuzzleScene scene;
    LogCapture logs;
    LookDownAt({20, 30});
    GameController::CurrentLevelId(7);  // a main id past the run: the win routine ends after the bounce-out
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 8}, 0, false}, {scene.Car(5), {12, 8}, 0, false}}));
    MovableController& first = scene.CarAt(0);
    MovableController& second = scene.CarAt(1);
    scene.Move(0, {0, 80});
    scene.runner.AdvanceFrames(3);
    scene.Move(1, {0, 80});
    scene.RunUntil([&] { return LevelController::isFinish; });
    EXPECT_TRUE(first.IsFinishing || second.IsFinishing);
    scene.RunUntil([&] { return !first.IsFinishing && !second.IsFinishing; }, 1200);
    scene.runner.AdvanceSeconds(1.0f);
    int wins = 0;
    for (const LogEntry& e : logs.entries()) wins += e.text == "开始隐藏障碍物";
    EXPECT_EQ(wins, 1);
}

TEST(ExitRoute, CarsThatFinishAfterTheWinStopAndGoBackToTheirPool) {
    PuzzleScene scene;
    LookDownAt({20, 30});
    GameController::CurrentLevelId(7);
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 8}, 0, false}, {scene.Car(5), {12, 8}, 0, false}}));
    const std::vector<MovableController*> cars = LevelObjectsSpawner::movables;
    scene.Move(0, {0, 80});
    scene.runner.AdvanceFrames(3);
    scene.Move(1, {0, 80});
    scene.RunUntil([] { return LevelController::isFinish; });
    scene.RunUntil([&] { return !cars[0]->IsFinishing && !cars[1]->IsFinishing; }, 1200);
    scene.runner.AdvanceSeconds(1.0f);
    for (const MovableController* car : cars) {
        EXPECT_FALSE(car->isMoving);
        EXPECT_FALSE(car->gameObject().activeSelf());
    }
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(scene.Car(5).get())->ActiveCount(), 0);
}

TEST(ExitRoute, ACarItsPoolTookBackOnItsWayOutComesBackParked) {
    PuzzleScene scene;
    LookDownAt({20, 30});
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false}, {scene.Car(5), {12, 20}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    const Vector3 parked = car.Position();
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return car.Snap().stage == FinishStage::ROTATING; });
    // The next level is laid out while it still drives: the pool takes it back and hands it out again.
    LevelPoolHandler::ReturnMovablesToPool();
    car.gameObject().SetActive(true);
    car.Init(car.Data);
    car.isActive = true;
    EXPECT_FALSE(car.IsFinishing);
    scene.runner.AdvanceSeconds(1.0f);
    ExpectNear(car.Position(), parked, "it stays where it was laid out");
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return !car.gameObject().activeSelf(); });
}

TEST(ExitRoute, ACarFinishingAfterTheWinStaysListedAndStartsNothing) {
    PuzzleScene scene;
    LogCapture logs;
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 8}, 0, false}}));
    LevelController::isFinish = true;
    LevelController::MovableFinished(&scene.CarAt(0));
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    scene.runner.AdvanceFrames(2);
    EXPECT_FALSE(logs.Contains(LogLevel::Info, "开始隐藏障碍物"));
}

TEST(ExitRoute, TheLastCarRemovedStartsTheWin) {
    PuzzleScene scene;
    LogCapture logs;
    GameController::CurrentLevelId(7);
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 8}, 0, false}}));
    LevelController::MovableFinished(&scene.CarAt(0));
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    EXPECT_TRUE(LevelController::isFinish);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "开始隐藏障碍物"));
}

TEST(ExitRoute, TheCarsCoinRisesOnItsTweenWithoutFallingOrLandingOnTheFloor) {
    PuzzleScene scene;
    AudioPlayer::Reset();
    // The rain's pool, over a coin that falls as the rain's coins do, and the floor they land on.
    ObjectPool* pool = PoolManager::CreatePool(
        CoinsRain::kPoolName,
        Template{"Coin",
                 [](GameObject& root) {
                     root.AddComponent<Rigidbody>(Rigidbody::Desc{false, true, 1.0f});
                     root.AddComponent<ConstantForce>();
                     root.AddComponent<BoxCollider>(BoxCollider::Desc{.size = {1.2f, 0.2f, 1.2f}});
                     root.AddComponent<Coin>();
                 }},
        1);
    GameObject* floor = GameObject::Create("Floor");
    floor->tag("Floor");
    floor->transform().position({10, -0.5f, 15});
    floor->AddComponent<BoxCollider>(BoxCollider::Desc{.size = {40, 1, 40}});
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    const Vector3 start = car.Position();

    car.GetCoinAnimation();
    ASSERT_EQ(pool->ActiveCount(), 1);
    const Coin* coin = nullptr;
    for (int i = 0; i < pool->root()->transform().childCount() && !coin; ++i)
        if (GameObject& copy = pool->root()->transform().GetChild(i)->gameObject(); copy.activeSelf())
            coin = copy.GetComponent<Coin>();
    ASSERT_NE(coin, nullptr);
    const Rigidbody& body = *coin->gameObject().GetComponent<Rigidbody>();
    float lowest = start.y;
    for (int frame = 0; frame < 40 && coin->gameObject().activeSelf(); ++frame) {
        scene.runner.AdvanceFrames(1);
        EXPECT_GE(body.velocity().y, 0.0f) << "frame " << frame;
        lowest = std::min(lowest, coin->transform().position().y);
    }
    EXPECT_GE(lowest, start.y);
    EXPECT_FALSE(coin->collided) << "it landed on the floor";
    EXPECT_EQ(pool->ActiveCount(), 0);
    scene.runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(AudioPlayer::recorder()->CountPlayed("coin"), 1);
}

TEST(ExitRoute, ARemovedCarEarnsItsCoinAndAReplacedCarDoesNot) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 30}, {{scene.Car(5), {2, 12}, 0, false},
                                    {scene.Car(9), {12, 20}, 0, false},
                                    {scene.Car(5), {7, 12}, 0, false}}));
    MovableController& removed = scene.CarAt(0);
    MovableController& longCar = scene.CarAt(1);
    const Vector3 longAt = longCar.Position();
    removed.FinishCar();
    EXPECT_EQ(GameController::getCoinAmount, 1);
    EXPECT_EQ(GameController::remainingCars, 2);
    longCar.ChangeModel();
    EXPECT_EQ(GameController::getCoinAmount, 1);
    EXPECT_EQ(GameController::remainingCars, 2);
    MovableController& replacement = *LevelObjectsSpawner::movables.back();
    EXPECT_EQ(replacement.Data.element->Size().y, 6.0f);
    const Vector2 lot(20, 30);
    const auto longCells = BodyCells(longAt, 0.0f, {3, 9}, lot);
    const auto shortCells = BodyCells(replacement.Position(), 0.0f, {3, 6}, lot);
    ASSERT_TRUE(longCells && shortCells) << "both on whole cells";
    for (int col = shortCells->col; col < shortCells->col + shortCells->cols; ++col)
        for (int row = shortCells->row; row < shortCells->row + shortCells->rows; ++row)
            EXPECT_TRUE(longCells->Contains(col, row)) << "inside the long car's cells: " << col << ", " << row;
    EXPECT_FALSE(replacement.isActive);
    scene.runner.AdvanceSeconds(0.5f);
    EXPECT_FALSE(replacement.isActive) << "still growing";
    scene.runner.AdvanceSeconds(0.5f);
    EXPECT_TRUE(replacement.isActive);
    EXPECT_FALSE(removed.gameObject().activeSelf());
    EXPECT_FALSE(longCar.gameObject().activeSelf());
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
}
