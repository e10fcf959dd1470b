#pragma once
// The cars on the table as the level kit's board: what the hint solves, and what the players that drive the
// game from outside (the level bot, the web page's query hook) read.

#include <optional>
#include <vector>

#include "level/Level.h"
#include "levelkit/Board.h"

class MovableController;

// Standing still on its cells, waiting for a press.
bool Parked(const MovableController& car);
// Driving inside the lot, bumping, or leaving but not yet on its road.
bool InFlight(const MovableController& car);

struct ParkedBoard {
    Board board;
    std::vector<MovableController*> cars;  // by board car index
};

// The parked cars as they stand and the level's obstacles; nothing while a parked car is between cells.
std::optional<ParkedBoard> ReadParkedBoard(const Level& level);
