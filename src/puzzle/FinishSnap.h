#pragma once
// The stage of a car's exit route and the pose it had when that stage began. A car counts as parked while its
// stage is WAITING; every later stage means it has begun to leave.

#include "engine/core/Math.h"

enum class FinishStage { WAITING = 0, MOVING_IN_PARKING = 1, ROTATING = 2, FINISHING = 3 };

struct FinishSnap {
    FinishStage stage = FinishStage::WAITING;
    Vector3 position{0.0f};
    Vector3 euler{0.0f};
    // The end point of the car's road.
    Vector3 finishPosition{0.0f};
};
