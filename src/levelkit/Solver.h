#pragma once
// Proves a level solvable: an order in which every car leaves by driving straight forward or backward off the
// lot, obstacles fixed, and reports the structure of the puzzle.
//
// The proof runs in rounds: every car whose lane to the edge (in either direction) is clear leaves in round
// 0; a car leaves in round k + 1 once every car in one of its lanes has left by round k. Removing a car never
// blocks another, so this greedy peel is exact for straight exits. A car's round is the length of the chain
// of cars that must leave before it can; the largest round is the level's blocking depth.
//
// When the peel gets stuck, a bounded search tries partial moves: a car drives until it touches something and
// stops on the last whole cell, which may clear another car's lane. Iterative deepening finds the fewest
// partial moves first; the node budget keeps hostile levels cheap.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "levelkit/Board.h"

struct SolverStep {
    int car = 0;  // index in the board (and in the level's movableObjects)
    Move move = Move::Forward;
    int cells = 0;       // cells driven before stopping; for a car that leaves, the cells to the edge
    bool leaves = true;  // false for a partial move
    int round = 0;
};

struct SolveReport {
    bool solved = false;
    int cars = 0;
    int obstacles = 0;
    int movingObstacles = 0;
    int freeAtStart = 0;     // cars whose first move can take them out
    int blockingDepth = 0;   // largest round of the plan
    int firstMoves = 0;      // two per car
    int firstMoveBumps = 0;  // first moves that only bump (the car cannot leave that way yet)
    int partialMoves = 0;
    int steps = 0;  // moves of the plan: one per car and one per partial move
    int searchNodes = 0;
    std::vector<SolverStep> plan;
    std::vector<int> stuck;  // cars no straight exit frees, when the level is not solved
};

// What one more car would do to a proven board.
struct AdditionEffect {
    int depth = 0;
    int freeLanes = 0;
};

struct SolverLimits {
    int maxPartialMoves = 3;
    int maxNodes = 20000;
};

class Solver {
public:
    // Straight exits only, on the cars placed on the board. Allocation-free once its buffers have grown.
    // True when every placed car leaves; Round() and ExitMove() then tell when and how.
    bool ProveExitOrder(const Board& board);
    int Round(int car) const { return round_[static_cast<size_t>(car)]; }
    Move ExitMove(int car) const { return static_cast<Move>(exitMove_[static_cast<size_t>(car)]); }
    // Cars in the order the proof lets them out (round by round).
    const std::vector<std::uint16_t>& ExitOrder() const { return order_; }
    int Depth() const { return depth_; }
    int FreeAtStart() const { return freeCars_; }
    // Lanes (car, direction) that are clear at the start.
    int FreeLanes() const { return freeLanes_; }
    // Whether the car could leave with this move at the start.
    bool LaneFree(int car, Move move) const {
        return (freeMask_[static_cast<size_t>(car)] >> static_cast<int>(move)) & 1u;
    }

    // After ProveExitOrder succeeded on `board`, and for a car on free cells with at least one clear lane:
    // the depth and clear lanes the board would have with that car added, worked out from the last proof
    // without proving again. The car leaves first, so it delays any other car by at most one round; only the
    // cars in whose lanes it stands, and those waiting on them, are looked at.
    AdditionEffect PreviewAddition(const Board& board, const BoardCar& car);

    // The full proof with partial moves, and the report.
    SolveReport Solve(const Board& board, const SolverLimits& limits = {});

private:
    static constexpr int kNever = 1 << 29;

    void ScanLanes(const Board& board);
    // When lane `lane` clears under the rounds in preview_, the added car counting when it stands in the
    // lane.
    int PreviewLaneTime(int lane) const;
    bool Search(const Board& state, int partialLeft, int roundBase, std::vector<SolverStep>& plan);
    void AppendExits(std::vector<SolverStep>& plan, int roundBase) const;
    static std::uint64_t Hash(const Board& board);

    // Per lane (car * 2 + move): blockers still standing, and the list of distinct blocking cars.
    std::vector<int> laneCount_;
    std::vector<int> laneStart_;
    std::vector<std::uint16_t> laneBlockers_;
    // Per car: the lanes it stands in.
    std::vector<int> blocksStart_;
    std::vector<int> blocksLanes_;
    std::vector<int> seen_;
    std::vector<int> round_;
    std::vector<std::uint8_t> exitMove_;
    std::vector<std::uint8_t> freeMask_;
    std::vector<std::uint16_t> order_;
    int placed_ = 0;
    int depth_ = 0;
    int freeCars_ = 0;
    int freeLanes_ = 0;

    std::vector<int> preview_;         // rounds with the previewed car added
    std::vector<std::uint8_t> extra_;  // per lane: the previewed car stands in it
    std::vector<std::uint8_t> queued_;
    std::vector<int> work_;

    SolverLimits limits_;
    int nodes_ = 0;
    std::unordered_map<std::uint64_t, int> visited_;  // state -> most partial moves it was searched with
};
