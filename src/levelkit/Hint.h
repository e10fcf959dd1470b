#pragma once
// The move to suggest from a board as it stands: the first move of a plan the solver finds for it. A car
// that can leave is always a safe first move (removing a car never blocks another), and when the board
// needs partial moves the plan's first one leads to a board the solver has proven.

#include "levelkit/Solver.h"

struct Hint {
    bool solvable = false;
    bool hasMove = false;  // false on an empty board
    SolverStep step;
};

namespace Hints {

// A little deeper than a level check: a player's board can need more partial moves than a fresh one.
inline constexpr SolverLimits kLimits{4, 60000};

Hint Find(const Board& board, Solver& solver);

// The board after the step (a car that leaves is lifted; a partial move shifts the car).
Board Apply(const Board& board, const SolverStep& step);

}  // namespace Hints
