#pragma once
// The parked cars for the players that drive the game from outside (the level bot, the web page's query
// hook): the board they stand on, and the axis and angle of a car.

#include "engine/core/Math.h"
#include "puzzle/ParkedBoard.h"

// The world axis the car drives along, toward its nose: ±x or ±z.
Vector3 AxisOf(const MovableController& car);
// An angle in [0, 360).
int NormalAngle(int angle);
