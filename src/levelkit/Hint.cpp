/*
 * Takes the front step of the solver's plan as the hint, and plays such a step on a board.
 */
#include "levelkit/Hint.h"

namespace Hints {

Hint Find(const Board& board, Solver& solver) {
    const SolveReport report = solver.Solve(board, kLimits);
    Hint hint;
    hint.solvable = report.solved;
    if (report.solved && !report.plan.empty()) {
        hint.hasMove = true;
        hint.step = report.plan.front();
    }
    return hint;
}

Board Apply(const Board& board, const SolverStep& step) {
    // Working on a copy leaves the caller's board as it was.
    Board next = board;
    if (step.leaves)
        next.Lift(step.car);
    else
        next.Shift(step.car, next.Car(step.car).Step(step.move) * step.cells);
    return next;
}

}  // namespace Hints
