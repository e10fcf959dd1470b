#pragma once
// The cars on the table as the level kit's board, for the players that drive the game from outside: the level
// bot, and the web page's query hook that browser tests play through.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "level/Level.h"
#include "levelkit/Board.h"

class MovableController;

// Standing still on its cells, waiting for a press.
bool Parked(const MovableController& car);
// Driving inside the lot, bumping, or leaving but not yet on its road.
bool InFlight(const MovableController& car);
// The world axis the car drives along, toward its nose: ±x or ±z.
Vector3 AxisOf(const MovableController& car);
// An angle in [0, 360).
int NormalAngle(int angle);

struct ParkedBoard {
    Board board;
    std::vector<MovableController*> cars;  // by board car index
};

// The parked cars as they stand and the level's obstacles; nothing while a parked car is between cells.
std::optional<ParkedBoard> ReadParkedBoard(const Level& level);
