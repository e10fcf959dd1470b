/*
 * Drives cars into parked cars, posts, each other and transparent cars, and checks where they stop
 * and who tilts. Most tests build a small level, start a move with a finger drag and run frames
 * until a flag on the car changes. A contact snaps the mover to a whole cell and raises
 * `isCollisionMovement` for the bump, `isMoving` falls a physics step later, and `IsTilting` marks
 * whatever was hit. Waits therefore follow that order, since a flag read too early still holds its
 * value from before the contact. The snap and ground box tests skip the drive and feed in
 * positions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleScene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "flow/GameController.h"
#include "level/Placement.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObstacleController.h"
#include "puzzle/PuzzleLayers.h"

namespace {

// The grid cells a car covers where it stands now; fails when it is off the grid.
CellRect Cells(const MovableController& car, Vector2 lot) {
    // The yaw is rounded to whole degrees first, because the Euler angle read back from the
    // transform can be a hair off a right angle.
    const auto cells = BodyCells(car.Position(), std::nearbyint(car.Euler().y), car.Data.element->Size(), lot);
    EXPECT_TRUE(cells.has_value()) << "car at " << car.Position().x << ", " << car.Position().z;
    return cells.value_or(CellRect{});
}

// Two cars in one column: a mover below at `row` and a parked car above it.
Level Column(const PuzzleScene& scene, float moverRow) {
    // Rows count downward while world z grows upward, so the larger row is the lower car. With the
    // mover at row 25 of 40, it covers z 10 to 15 and the parked car z 25 to 30, leaving ten free
    // cells.
    return MakeLevel({20, 40}, {{scene.Car(5), {2, moverRow}, 0, false}, {scene.Car(5), {2, 10}, 0, false}});
}

}  // namespace

// The snap takes a third of a cell off against the direction of travel, then rounds to the nearest
// cell. Moving toward +z at 7.8 gives 7.47 and so 7, where plain rounding would give 8; moving
// toward -z at 7.2 gives 7.53 and so 8.
TEST(CarContact, SnapPullsAThirdOfACellBackFromTheContact) {
    struct Case {
        Vector3 direction;
        float travelled;  // past the car's grid origin along the move's axis
        float snapped;
    };
    const Case cases[] = {
        {{1, 0, 0}, 3.4f, 3.0f},  {{1, 0, 0}, 3.9f, 4.0f}, {{-1, 0, 0}, 3.6f, 4.0f},
        {{-1, 0, 0}, 3.1f, 3.0f}, {{0, 0, 1}, 7.8f, 7.0f}, {{0, 0, -1}, 7.2f, 8.0f},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        scene.Play(MakeLevel({30, 30}, {{scene.Car(5), {5, 20}, c.direction.x != 0 ? 90 : 0, false}}));
        MovableController& car = scene.CarAt(0);
        // Whole-number distances from the offset are grid positions, so the result is measured
        // from it and not from the world origin.
        const Vector3 origin = car.offset;
        Vector3 p = origin + Vector3(5, 0, 5);
        (c.direction.x != 0 ? p.x : p.z) = (c.direction.x != 0 ? origin.x : origin.z) + c.travelled;
        car.Position(p);
        // No drag is made here, so the state a running move would have is set by hand before the
        // contact is delivered.
        car.isMoving = true;
        car.movementDirection = c.direction;
        GameObject* wall = GameObject::Create("wall");
        Collision contact;
        contact.gameObject = wall;
        // Delivered directly, without a physics step, so the car is still exactly at the travelled
        // distance when it snaps.
        Behaviour::DispatchCollisionEnter(car.gameObject(), contact);
        const Vector3 q = car.Position() - origin;
        const float along = c.direction.x != 0 ? q.x : q.z;
        EXPECT_FLOAT_EQ(along, c.snapped) << "travelled " << c.travelled;
        EXPECT_TRUE(car.isCollisionMovement);
    }
}

TEST(CarContact, ACarDrivenIntoAParkedCarStopsOnTheLastCellBumpsAndTheOtherTilts) {
    PuzzleScene scene;
    scene.Play(Column(scene, 25));
    MovableController& mover = scene.CarAt(0);
    MovableController& parked = scene.CarAt(1);
    // Kept to show later that the tilt swings only the body part and never shifts the car itself.
    const Vector3 parkedAt = parked.Position();
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return mover.isCollisionMovement; });
    // The mover's nose stops on the parked car's back: their centres are one car length apart.
    const float home = parked.Position().z - 5.0f;
    EXPECT_FLOAT_EQ(mover.Position().z, home);
    EXPECT_TRUE(parked.IsTilting);
    float furthest = home;
    bool bodySwung = false;
    // The peak of the bump and the swing last only a few frames, so both are sampled on every
    // frame instead of being read at the end.
    scene.RunUntil([&] {
        furthest = std::max(furthest, mover.Position().z);
        bodySwung = bodySwung || std::fabs(parked.collidablePart->localEulerAngles().x) > 0.5f ||
                    std::fabs(parked.collidablePart->localEulerAngles().z) > 0.5f;
        return !mover.isCollisionMovement && !parked.IsTilting;
    });
    EXPECT_GE(furthest, home + 0.3f - 1e-4f);
    // The bump reaches 0.3 past home at a pace of 0.3 per 0.075 s. One frame of 1/60 s covers
    // about 0.067, so the peak may overshoot to just under 0.367.
    EXPECT_LT(furthest, home + 0.3f + 0.3f * (1.0f / 60.0f) / 0.075f + 1e-4f);
    EXPECT_FLOAT_EQ(mover.Position().z, home);
    EXPECT_FALSE(mover.isMoving);
    EXPECT_TRUE(bodySwung);
    // The body part has a local yaw of 90 of its own, which the tilt has to leave in place.
    const Vector3 rest = parked.collidablePart->localEulerAngles();
    EXPECT_NEAR(rest.y, 90.0f, 1e-3f);
    EXPECT_EQ(parked.Position(), parkedAt);
    // Both still on whole cells, side by side.
    EXPECT_FALSE(Cells(mover, {20, 40}).Overlaps(Cells(parked, {20, 40})));
}

TEST(CarContact, IsMovingClearsOnePhysicsStepAfterTheContact) {
    PuzzleScene scene;
    scene.Play(Column(scene, 25));
    MovableController& mover = scene.CarAt(0);
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return mover.isCollisionMovement; });
    EXPECT_TRUE(mover.isMoving);
    const float speed = mover.speed;
    // A frame is 1/60 s and a physics step 0.02 s, so a single frame may hold no step; two frames
    // hold at least one.
    scene.runner.AdvanceFrames(2);
    EXPECT_FALSE(mover.isMoving);
    // It kept accelerating (not moving) through that step.
    EXPECT_GE(mover.speed, speed);
}

TEST(CarContact, ADragDuringTheBumpIsRefusedAndFree) {
    PuzzleScene scene;
    scene.Play(Column(scene, 25));
    MovableController& mover = scene.CarAt(0);
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return mover.isCollisionMovement; });
    // Read after the first move has been paid for, so any further change could only come from the
    // second drag.
    const int steps = GameController::curStepRemain;
    scene.Move(0, {0, -80});
    EXPECT_EQ(GameController::curStepRemain, steps);
    EXPECT_EQ(mover.movementDirection, Vector3(0, 0, 1));
}

TEST(CarContact, ACarDrivenIntoAnObstacleStopsAndTheObstacleTilts) {
    PuzzleScene scene;
    // The car covers columns 2 to 4, so the post in column 3 stands in the middle of its lane.
    scene.Play(MakeLevel({20, 40}, {{scene.Car(5), {2, 25}, 0, false}}, {{scene.Post(), {3, 12}, 0, false}}));
    MovableController& mover = scene.CarAt(0);
    ObstacleController& post = scene.ObstacleAt(0);
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return mover.isCollisionMovement; });
    EXPECT_TRUE(post.IsTilting);
    // The post covers row 12, world z 27..28; the nose stops at 27.
    EXPECT_FLOAT_EQ(mover.Position().z + 2.5f, 27.0f);
    scene.RunUntil([&] { return !post.IsTilting && !mover.isCollisionMovement; });
    EXPECT_NEAR(post.collidablePart->localEulerAngles().x, 0.0f, 1e-3f);
}

// Neither car is parked at the contact, so both must snap and bump, and neither may tilt. The free
// distance starts at 15 cells and shrinks by one with each `gap`.
TEST(CarContact, TwoCarsMeetingHeadOnBothSnapOntoFreeCellsAndNeitherTilts) {
    // Different gaps and start delays put the meeting at every phase of a physics step.
    for (int gap = 0; gap < 4; ++gap) {
        for (int delay = 0; delay < 3; ++delay) {
            PuzzleScene scene;
            const Vector2 lot{20, 50};
            scene.Play(
                MakeLevel(lot, {{scene.Car(5), {2, 40}, 0, false}, {scene.Car(5), {2, 20.0f + gap}, 180, false}}));
            MovableController& up = scene.CarAt(0);
            MovableController& down = scene.CarAt(1);
            scene.Move(0, {0, 80});
            scene.runner.AdvanceFrames(delay);
            scene.Move(1, {0, -80});
            // Waiting for the moves to end has to come first: before the meeting neither car is
            // bumping, so the next wait alone would pass at once.
            scene.RunUntil([&] { return !up.isMoving && !down.isMoving; });
            scene.RunUntil([&] { return !up.isCollisionMovement && !down.isCollisionMovement; });
            const std::string label = "gap " + std::to_string(gap) + ", delay " + std::to_string(delay);
            EXPECT_FALSE(up.IsTilting) << label;
            EXPECT_FALSE(down.IsTilting) << label;
            EXPECT_FALSE(Cells(up, lot).Overlaps(Cells(down, lot))) << label;
        }
    }
}

TEST(CarContact, CarsDriveThroughATransparentCarWhichTurnsSolidOnceFree) {
    PuzzleScene scene;
    scene.Play(Column(scene, 25));
    MovableController& mover = scene.CarAt(0);
    MovableController& ghost = scene.CarAt(1);
    ghost.HyalineModel();
    EXPECT_EQ(ghost.gameObject().layer(), PuzzleLayers::kHyaline);
    scene.Move(0, {0, 80});
    // Reaching the finishing state proves the mover got past the transparent car, which stands
    // across its whole lane.
    scene.RunUntil([&] { return mover.IsFinishing; });
    EXPECT_FALSE(ghost.IsTilting);
    EXPECT_FALSE(mover.isCollisionMovement);
    // While the mover is inside it, it stays transparent; once the mover is away it turns solid.
    scene.RunUntil([&] { return !ghost.isHyaline; }, 900);
    EXPECT_EQ(ghost.gameObject().layer(), PuzzleLayers::kMovable);
}

TEST(CarContact, GroundBoxesThatTouchCountAsOverlapping) {
    struct Case {
        Cutting a;
        Cutting b;
        bool overlap;
    };
    const Case cases[] = {
        {{{0, 0}, {3, 5}}, {{3, 0}, {3, 5}}, true},  // edges touch along x
        {{{0, 0}, {3, 5}}, {{0, 5}, {3, 5}}, true},  // edges touch along z
        {{{0, 0}, {3, 5}}, {{3.01f, 0}, {3, 5}}, false}, {{{0, 0}, {3, 5}}, {{1, 1}, {5, 3}}, true},
        {{{0, 0}, {3, 5}}, {{0, -5.5f}, {3, 5}}, false},
    };
    for (const Case& c : cases) {
        // Each pair is tested in both orders, as the answer must not depend on which box comes
        // first. Touching at exactly 3 counts, while a gap of 0.01 already separates them.
        EXPECT_EQ(LevelObjectsSpawner::xiangjiao(c.a, c.b), c.overlap);
        EXPECT_EQ(LevelObjectsSpawner::xiangjiao(c.b, c.a), c.overlap);
    }
}

TEST(CarContact, TwoOverlappingTransparentCarsStayTransparentUntilOneLeaves) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 40}, {{scene.Car(5), {2, 10}, 0, false}, {scene.Car(5), {2, 20}, 0, false}}));
    MovableController& a = scene.CarAt(0);
    MovableController& b = scene.CarAt(1);
    a.HyalineModel();
    b.HyalineModel();
    // Two cars of length 5 whose centres are 2 apart share 3 cells of their length.
    b.Position(a.Position() + Vector3(0, 0, 2));
    LevelObjectsSpawner::freshHyaline();
    EXPECT_TRUE(a.isHyaline);
    EXPECT_TRUE(b.isHyaline);
    // The other car is never moved away, so taking it off the list is what lets the first one turn
    // solid.
    LevelObjectsSpawner::RemoveCar(&b);
    LevelObjectsSpawner::freshHyaline();
    EXPECT_FALSE(a.isHyaline);
}
