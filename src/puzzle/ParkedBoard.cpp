/*
 * Converts the live scene into the board model that a solver can work on. The two predicates sort
 * a car by its motion flags and exit stage, and the reader admits just the parked ones, turning
 * position and angle into cells. Cars go on first and obstacles after them.
 */
#include "puzzle/ParkedBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/Placement.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

bool Parked(const MovableController& car) {
    return car.gameObject().activeInHierarchy() && !car.isMoving && !car.isCollisionMovement && !car.IsFinishing &&
           car.finishSnap.stage == FinishStage::WAITING;
}

bool InFlight(const MovableController& car) {
    if (!car.gameObject().activeInHierarchy()) return false;
    // Once a car is finishing, its exit stage alone decides and the motion flags are not
    // consulted.
    if (car.IsFinishing) return car.finishSnap.stage != FinishStage::FINISHING;
    return car.isMoving || car.isCollisionMovement;
}

std::optional<ParkedBoard> ReadParkedBoard(const Level& level) {
    ParkedBoard live{Board(static_cast<int>(level.size.x), static_cast<int>(level.size.y)), {}};
    for (MovableController* car : LevelObjectsSpawner::movables) {
        if (!car || !Parked(*car) || !car->Data.element) continue;
        // The remainder keeps the sign in C++, so -90 stays -90, becomes 270 after adding 360, and
        // the last remainder folds 360 to 0.
        const int angle = ((car->Data.angle % 360) + 360) % 360;
        const auto cells =
            BodyCells(car->Position(), static_cast<float>(angle), car->Data.element->Size(), level.size);
        if (!cells) return std::nullopt;
        // The index is the list's size before the push, which keeps board index and list position
        // equal.
        if (!live.board.AddCar(MakeBoardCar(*cells, angle, static_cast<int>(live.cars.size()))))
            return std::nullopt;
        live.cars.push_back(car);
    }
    // Obstacles go on after the cars: a moving obstacle that was down may have a car standing in it.
    for (const ObstacleData& o : level.obstacles) {
        if (!o.element) continue;
        const ElementPlacement p = PlaceElement(o, level.size);
        // An obstacle without cells is skipped, whereas a car without cells voids the whole
        // result.
        if (const auto cells = BodyCells(p.position, p.yaw, o.element->Size(), level.size))
            live.board.AddObstacle(*cells, o.element->isMoving);
    }
    return live;
}
