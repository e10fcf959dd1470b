/*
 * Places cars by record in a PuzzleScene, drags them with Move and checks the pose, direction,
 * step count and speed that result. Play must come first, since it spawns the cars that CarAt and
 * Move address by index. A move takes effect at once on direction and step count, while speed and
 * position change only as the runner advances frames. The step and car counts are static members
 * of GameController, so they are read and set without an instance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleScene.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "level/Placement.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

namespace {

// Compares each axis on its own, so a failure shows which coordinate is off; the label tells which
// case of a loop it came from.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& label, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

}  // namespace

TEST(MovableController, InitPlacesTheRecordAtEveryAngleAndResetsTheCar) {
    PuzzleScene scene;
    const int angles[] = {0, 90, 180, 270, -90, -180, -270};
    std::vector<MovableObjectData> cars;
    // Columns run from 2 to 50 in steps of 8, which keeps cars of 3 by 5 apart at every angle and
    // inside the lot's width of 60.
    for (int i = 0; i < 7; ++i) cars.emplace_back(scene.Car(5), Vector2(2 + 8 * i, 3), angles[i], false);
    scene.Play(MakeLevel({60, 12}, cars));
    for (int i = 0; i < 7; ++i) {
        const MovableController& car = scene.CarAt(i);
        const ElementPlacement expected = PlaceElement(cars[static_cast<std::size_t>(i)], {60, 12});
        const std::string label = "angle " + std::to_string(angles[i]);
        ExpectNear(car.Position(), expected.position, label);
        ExpectNear(car.offset, expected.offset, label);
        // Angles are compared modulo a full turn: a yaw of 270 for a record of -90 differs by 360,
        // whose remainder is 0.
        EXPECT_NEAR(std::remainder(car.Euler().y - static_cast<float>(angles[i]), 360.0f), 0.0f, 1e-3f) << label;
        // The body covers exactly the cells its record names.
        EXPECT_TRUE(BodyCells(car.Position(), std::nearbyint(car.Euler().y), {3, 5}, {60, 12}).has_value())
            << label;
        EXPECT_EQ(car.finishSnap.stage, FinishStage::WAITING);
        EXPECT_FALSE(car.isMoving);
    }
}

TEST(MovableController, DefaultRecordStandsAtItsWorldPositionAndKeepsTheOffset) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 20}, {{scene.Car(6), {4, 2}, 90, false}}));
    MovableController& car = scene.CarAt(0);
    // Taken before the second Init, because the check is that a default record leaves the offset
    // of the earlier placement alone.
    const Vector3 offset = car.offset;
    // With the last argument true, (3, 7) is used directly as world x and z, not as a cell of the
    // lot.
    car.Init(MovableObjectData(scene.Car(6), {3, 7}, 90, true));
    ExpectNear(car.Position(), {3, 0, 7}, "default record");
    ExpectNear(car.offset, offset, "offset kept");
}

TEST(MovableController, DragDirectionFollowsTheCarsAxis) {
    // Press minus current: a finger moving right or up drives toward +x or +z.
    struct Case {
        int angle;
        Vector2 fingerTravel;
        Vector3 direction;
    };
    // Only travel along the car's own axis picks the sign. At 90 degrees the axis is x, so {80, 3}
    // gives +x and the 3 is ignored; at 270 degrees {0, 80} has no x part and falls back to +x.
    const Case cases[] = {
        {0, {0, 80}, {0, 0, 1}},      {0, {0, -80}, {0, 0, -1}},
        {0, {80, 0}, {0, 0, 1}},  // at right angles: +axis
        {180, {5, 80}, {0, 0, 1}},    {90, {80, 3}, {1, 0, 0}},
        {90, {-80, 0}, {-1, 0, 0}},   {270, {0, 80}, {1, 0, 0}},
        {270, {-80, 90}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        PuzzleScene scene;
        scene.Play(MakeLevel({30, 30}, {{scene.Car(5), {12, 12}, c.angle, false}}));
        MovableController& car = scene.CarAt(0);
        scene.Move(0, c.fingerTravel);
        const std::string label = "angle " + std::to_string(c.angle);
        ExpectNear(car.movementDirection, c.direction, label);
        const Vector3 forward = car.transform().forward();
        // Forward and direction lie on one line, so the dot product is about 1 or -1 and 0.5
        // separates them. At 270 degrees the nose points to -x, so a drive toward +x gives -1 and
        // counts as backwards.
        EXPECT_EQ(car.isMovingBackwards, glm::dot(forward, c.direction) < 0.5f) << label;
        EXPECT_TRUE(car.isMoving) << label;
    }
}

TEST(MovableController, EachMoveSpendsAStepExceptTheLastCarsLastStep) {
    struct Case {
        int steps;
        int cars;
        int after;
    };
    // With 5 steps a move leaves 4, and with two cars remaining even the last step is spent,
    // leaving 0. With one car and one step the step is kept, so the count stays at 1.
    for (const Case c : {Case{5, 1, 4}, Case{1, 2, 0}, Case{1, 1, 1}}) {
        PuzzleScene scene;
        // A second car stands still beside the one moved: the move is not the last car's by the board either.
        scene.Play(MakeLevel({30, 30}, {{scene.Car(5), {12, 12}, 0, false}, {scene.Car(5), {20, 12}, 0, false}}));
        // Set after Play, so that the case's own counts are in force when the move is made.
        GameController::curStepRemain = c.steps;
        GameController::remainingCars = c.cars;
        scene.Move(0, {0, 80});
        EXPECT_EQ(GameController::curStepRemain, c.after) << c.steps << " steps, " << c.cars << " cars";
    }
}

TEST(MovableController, RefusedMovesCostNothingAndAMovingCarRestarts) {
    PuzzleScene scene;
    scene.Play(MakeLevel({30, 30}, {{scene.Car(5), {12, 12}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    // An inactive car must refuse the drag before anything changes: it does not start, and the
    // 1000 steps stay whole.
    car.isActive = false;
    scene.Move(0, {0, 80});
    EXPECT_FALSE(car.isMoving);
    EXPECT_EQ(GameController::curStepRemain, 1000);

    car.isActive = true;
    scene.Move(0, {0, 80});
    // Six frames let the car pick up speed, so the zero checked after the next move shows a real
    // restart.
    scene.runner.AdvanceFrames(6);
    EXPECT_GT(car.speed, 0.0f);
    scene.Move(0, {0, -80});
    // No frame runs between the second move and these checks, so speed must be exactly 0 and the
    // direction already reversed.
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(car.movementDirection, Vector3(0, 0, -1));
    // Two accepted moves cost one step each, the second although the car was already moving: 1000
    // - 2 = 998.
    EXPECT_EQ(GameController::curStepRemain, 998);
}

TEST(MovableController, SpeedGrowsToItsCapAndAStepStaysUnderAThirdOfACell) {
    PuzzleScene scene;
    // Record rows count from the top edge, so row 70 of 80 starts the car near the bottom with
    // most of the lot ahead of it toward +z. At under a third of a cell per frame, 60 frames cover
    // less than 20 cells, so it is still inside the lot at the end.
    scene.Play(MakeLevel({30, 80}, {{scene.Car(5), {12, 70}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    scene.Move(0, {0, 80});
    float last = car.Position().z;
    float longest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        scene.runner.AdvanceFrames(1);
        // The maximum is kept because a frame of 1/60 s is shorter than a physics step of 0.02 s,
        // so some frames hold no step and show no travel.
        longest = std::max(longest, car.Position().z - last);
        last = car.Position().z;
    }
    EXPECT_FLOAT_EQ(car.speed, car.maxSpeed);
    // A frame holds at most one physics step at 60 frames per second.
    EXPECT_LT(longest, 1.0f / 3.0f);
    // The longest frame is one physics step at full speed, which pins the step length as well as
    // the cap.
    EXPECT_NEAR(longest, car.maxSpeed * 0.02f, 1e-4f);
}
