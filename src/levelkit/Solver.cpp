/*
 * Finds an order in which the cars can leave a board and measures how tangled it is. ScanLanes
 * lists the cars standing in each lane and the reverse, ProveExitOrder peels cars off with those
 * lists, and Search adds partial moves when the peel gets stuck. Solve runs these and then replays
 * the plan to fill in distances. The members hold the result of the latest proof only, so the
 * accessors, AppendExits and PreviewAddition must be used before another proof overwrites it.
 */
#include "levelkit/Solver.h"

#include <algorithm>

namespace {

// Each step can be undone, so different inputs give different outputs. The scrambling keeps
// neighbouring positions from cancelling out when Hash combines the cars with XOR.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int LaneLength(const Board& board, int car, Move move) {
    const CellRect lane = board.Lane(car, board.Car(car).Step(move));
    return board.Car(car).alongColumns ? lane.cols : lane.rows;
}

}  // namespace

// Lanes are numbered 2 * car + move, and the blockers of all lanes lie in one flat array: those of
// a lane run from laneStart_[lane] up to laneStart_[lane + 1]. The extra last entry closes the
// final lane.
void Solver::ScanLanes(const Board& board) {
    const int n = board.CarCount();
    laneCount_.assign(static_cast<size_t>(2 * n), 0);
    laneStart_.resize(static_cast<size_t>(2 * n + 1));
    laneBlockers_.clear();
    seen_.assign(static_cast<size_t>(n), -1);
    for (int c = 0; c < n; ++c) {
        for (int m = 0; m < 2; ++m) {
            const int lane = 2 * c + m;
            const size_t start = laneBlockers_.size();
            laneStart_[static_cast<size_t>(lane)] = static_cast<int>(start);
            if (!board.IsPlaced(c)) {
                // An absent car gets the count of a lane that never clears, and its empty list
                // keeps the offsets of the next lanes right.
                laneCount_[static_cast<size_t>(lane)] = kNever;
                continue;
            }
            const CellRect r = board.Lane(c, board.Car(c).Step(static_cast<Move>(m)));
            bool blocked = false;
            for (int row = r.row; row < r.row + r.rows && !blocked; ++row) {
                for (int col = r.col; col < r.col + r.cols; ++col) {
                    const std::uint16_t v = board.At(col, row);
                    if (v == Board::kEmpty) continue;
                    if (v == Board::kBlocked) {
                        blocked = true;
                        break;
                    }
                    // Cells store the car index plus one. seen_ remembers the last lane that
                    // listed a car, so a car covering several cells of a lane is counted once, and
                    // no clearing is needed between lanes.
                    const int b = v - 1;
                    if (seen_[static_cast<size_t>(b)] != lane) {
                        seen_[static_cast<size_t>(b)] = lane;
                        laneBlockers_.push_back(static_cast<std::uint16_t>(b));
                    }
                }
            }
            // An obstacle in the lane never leaves, so the cars in it do not matter.
            if (blocked) laneBlockers_.resize(start);
            laneCount_[static_cast<size_t>(lane)] =
                blocked ? kNever : static_cast<int>(laneBlockers_.size() - start);
        }
    }
    laneStart_[static_cast<size_t>(2 * n)] = static_cast<int>(laneBlockers_.size());

    // Invert: for each car, the lanes it stands in.
    blocksStart_.assign(static_cast<size_t>(n + 1), 0);
    // Counting at b + 1 and then summing gives the start offsets: if car 0 stands in two lanes and
    // car 1 in one, blocksStart_ becomes 0, 2, 3.
    for (std::uint16_t b : laneBlockers_) ++blocksStart_[b + 1u];
    for (int c = 0; c < n; ++c) blocksStart_[static_cast<size_t>(c + 1)] += blocksStart_[static_cast<size_t>(c)];
    blocksLanes_.resize(laneBlockers_.size());
    // seen_ has done its first job and now serves as the write position of each car, leaving
    // blocksStart_ intact.
    std::copy(blocksStart_.begin(), blocksStart_.end() - 1, seen_.begin());
    for (int lane = 0; lane < 2 * n; ++lane) {
        for (int i = laneStart_[static_cast<size_t>(lane)]; i < laneStart_[static_cast<size_t>(lane + 1)]; ++i) {
            blocksLanes_[static_cast<size_t>(seen_[laneBlockers_[static_cast<size_t>(i)]]++)] = lane;
        }
    }
}

// Works as a breadth-first queue: free cars enter first, and each car taken from it lowers the
// count of the lanes it stood in. A car joins when its first lane reaches zero. Cars that never
// join keep round -1, which Solve uses to list the stuck ones.
bool Solver::ProveExitOrder(const Board& board) {
    ScanLanes(board);
    const int n = board.CarCount();
    round_.assign(static_cast<size_t>(n), -1);
    exitMove_.assign(static_cast<size_t>(n), 0);
    freeMask_.assign(static_cast<size_t>(n), 0);
    order_.clear();
    placed_ = 0;
    freeLanes_ = 0;
    for (int c = 0; c < n; ++c) {
        if (!board.IsPlaced(c)) continue;
        ++placed_;
        const bool forwardFree = laneCount_[static_cast<size_t>(2 * c)] == 0;
        const bool backwardFree = laneCount_[static_cast<size_t>(2 * c + 1)] == 0;
        freeLanes_ += (forwardFree ? 1 : 0) + (backwardFree ? 1 : 0);
        // Bit 0 is forward and bit 1 backward, matching the shift by move in LaneFree and
        // PreviewAddition.
        freeMask_[static_cast<size_t>(c)] =
            static_cast<std::uint8_t>((forwardFree ? 1 : 0) | (backwardFree ? 2 : 0));
        if (forwardFree || backwardFree) {
            round_[static_cast<size_t>(c)] = 0;
            exitMove_[static_cast<size_t>(c)] = forwardFree ? 0 : 1;
            order_.push_back(static_cast<std::uint16_t>(c));
        }
    }
    freeCars_ = static_cast<int>(order_.size());
    // Rounds never decrease along the queue, so the last blocker to leave a lane fixes when that lane clears.
    for (size_t head = 0; head < order_.size(); ++head) {
        const int b = order_[head];
        for (int i = blocksStart_[static_cast<size_t>(b)]; i < blocksStart_[static_cast<size_t>(b + 1)]; ++i) {
            const int lane = blocksLanes_[static_cast<size_t>(i)];
            if (--laneCount_[static_cast<size_t>(lane)] != 0) continue;
            const int c = lane / 2;
            // The other lane may have let this car out already; the earlier round stands and the
            // car is not queued twice.
            if (round_[static_cast<size_t>(c)] >= 0) continue;
            round_[static_cast<size_t>(c)] = round_[static_cast<size_t>(b)] + 1;
            // Undoes the numbering of ScanLanes: lane 7 is car 3 with move 1.
            exitMove_[static_cast<size_t>(c)] = static_cast<std::uint8_t>(lane % 2);
            order_.push_back(static_cast<std::uint16_t>(c));
        }
    }
    depth_ = order_.empty() ? 0 : round_[order_.back()];
    return static_cast<int>(order_.size()) == placed_;
}

int Solver::PreviewLaneTime(int lane) const {
    // A lane with an obstacle in it keeps kNever as its count (it has no blockers listed to count down).
    if (laneCount_[static_cast<size_t>(lane)] >= kNever) return kNever;
    // The added car leaves in round 0, so a lane it stands in opens in round 1 at the earliest.
    // Blockers with rounds 0 and 2 open a lane in round 3.
    int time = extra_[static_cast<size_t>(lane)] ? 1 : 0;
    for (int i = laneStart_[static_cast<size_t>(lane)]; i < laneStart_[static_cast<size_t>(lane + 1)]; ++i) {
        time = std::max(time, preview_[laneBlockers_[static_cast<size_t>(i)]] + 1);
    }
    return time;
}

AdditionEffect Solver::PreviewAddition(const Board& board, const BoardCar& car) {
    const int n = board.CarCount();
    // Works on a copy of the rounds, so several additions can be previewed against the same proof.
    preview_ = round_;
    extra_.assign(static_cast<size_t>(2 * n), 0);
    queued_.assign(static_cast<size_t>(n), 0);
    work_.clear();
    AdditionEffect effect{depth_, freeLanes_};
    for (int step : {-1, 1}) effect.freeLanes += board.IsFree(board.LaneOf(car, step)) ? 1 : 0;
    // Lanes the new car stands in: a clear one is clear no more, and its car may have to wait a round.
    for (int e = 0; e < n; ++e) {
        if (!board.IsPlaced(e)) continue;
        for (int m = 0; m < 2; ++m) {
            if (!board.Lane(e, board.Car(e).Step(static_cast<Move>(m))).Overlaps(car.cells)) continue;
            // A clear lane is lost even when the car's round stays the same: with both lanes clear
            // and one covered, the car still leaves in round 0 by the other.
            if ((freeMask_[static_cast<size_t>(e)] >> m) & 1u) --effect.freeLanes;
            extra_[static_cast<size_t>(2 * e + m)] = 1;
            if (!queued_[static_cast<size_t>(e)]) queued_[static_cast<size_t>(e)] = 1, work_.push_back(e);
        }
    }
    // Rounds only grow; a car whose round grows makes the cars waiting on it look again.
    for (size_t head = 0; head < work_.size(); ++head) {
        const int e = work_[head];
        // Cleared before the car is looked at, so that a later change in one of its blockers can
        // queue it again.
        queued_[static_cast<size_t>(e)] = 0;
        const int round = std::min(PreviewLaneTime(2 * e), PreviewLaneTime(2 * e + 1));
        if (round <= preview_[static_cast<size_t>(e)]) continue;
        preview_[static_cast<size_t>(e)] = round;
        effect.depth = std::max(effect.depth, round);
        for (int i = blocksStart_[static_cast<size_t>(e)]; i < blocksStart_[static_cast<size_t>(e + 1)]; ++i) {
            const int waiting = blocksLanes_[static_cast<size_t>(i)] / 2;
            if (!queued_[static_cast<size_t>(waiting)])
                queued_[static_cast<size_t>(waiting)] = 1, work_.push_back(waiting);
        }
    }
    return effect;
}

// Copies the exits of the latest proof, shifted by roundBase. The distance stays 0 here, and Solve
// fills it in.
void Solver::AppendExits(std::vector<SolverStep>& plan, int roundBase) const {
    for (std::uint16_t car : order_) {
        SolverStep step;
        step.car = car;
        step.move = ExitMove(car);
        step.round = roundBase + Round(car);
        plan.push_back(step);
    }
}

SolveReport Solver::Solve(const Board& board, const SolverLimits& limits) {
    SolveReport report;
    report.cars = board.CarCount();
    report.obstacles = board.ObstacleCount();
    report.movingObstacles = board.MovingObstacleCount();
    const bool straight = ProveExitOrder(board);
    // These figures describe the starting board, so they are read before Search runs its own
    // proofs over the same members.
    report.freeAtStart = freeCars_;
    report.firstMoves = 2 * placed_;
    report.firstMoveBumps = 2 * placed_ - freeLanes_;
    if (straight) {
        AppendExits(report.plan, 0);
        report.solved = true;
    } else {
        limits_ = limits;
        nodes_ = 0;
        // All depths share one node budget, so a costly shallow pass leaves less for the deeper
        // ones.
        for (int k = 1; k <= limits.maxPartialMoves && !report.solved && nodes_ < limits.maxNodes; ++k) {
            visited_.clear();
            report.plan.clear();
            report.solved = Search(board, k, 0, report.plan);
        }
        visited_.clear();
        report.searchNodes = nodes_;
        if (!report.solved) {
            report.plan.clear();
            // The search left the proof of some other state in the members; proving the starting
            // board again restores the rounds that tell which cars are stuck.
            ProveExitOrder(board);
            for (int c = 0; c < board.CarCount(); ++c) {
                if (board.IsPlaced(c) && Round(c) < 0) report.stuck.push_back(c);
            }
        }
    }
    // Fill in the cells each exit drives, replaying the plan on a copy so partial moves are accounted for.
    if (report.solved) {
        Board replay = board;
        for (SolverStep& step : report.plan) {
            const int direction = replay.Car(step.car).Step(step.move);
            if (step.leaves) {
                // Measured before the car is lifted and on the replayed board, since an earlier
                // partial move may have changed its distance to the edge.
                step.cells = LaneLength(replay, step.car, step.move);
                replay.Lift(step.car);
            } else {
                replay.Shift(step.car, direction * step.cells);
            }
            report.partialMoves += step.leaves ? 0 : 1;
            report.blockingDepth = std::max(report.blockingDepth, step.round);
        }
        report.steps = static_cast<int>(report.plan.size());
    }
    return report;
}

// Lets out every car that can leave straight, then tries each partial move on what remains and
// recurses with one move fewer. On success the plan holds the whole solution; on failure it is
// back to the length it had on entry, which the caller's pop_back relies on.
bool Solver::Search(const Board& state, int partialLeft, int roundBase, std::vector<SolverStep>& plan) {
    if (++nodes_ > limits_.maxNodes) return false;
    const size_t mark = plan.size();
    if (ProveExitOrder(state)) {
        AppendExits(plan, roundBase);
        return true;
    }
    AppendExits(plan, roundBase);
    // The partial move takes a round of its own after the exits: with roundBase 0 and depth 2 it
    // gets round 3, and the recursion starts at 4.
    const int moveRound = roundBase + (order_.empty() ? 0 : depth_ + 1);
    Board stuck = state;
    for (std::uint16_t car : order_) stuck.Lift(car);
    const auto giveUp = [&] {
        plan.resize(mark);
        return false;
    };
    if (partialLeft == 0) return giveUp();
    const auto [seen, fresh] = visited_.try_emplace(Hash(stuck), partialLeft);
    if (!fresh) {
        // An earlier visit with at least as many moves left has covered this state. With more
        // moves left now, the state is searched again and the larger number recorded.
        if (seen->second >= partialLeft) return giveUp();
        seen->second = partialLeft;
    }
    for (int c = 0; c < stuck.CarCount(); ++c) {
        if (!stuck.IsPlaced(c)) continue;
        for (Move move : {Move::Forward, Move::Backward}) {
            const int direction = stuck.Car(c).Step(move);
            bool leaves = false;
            const int cells = stuck.SlideDistance(c, direction, leaves);
            // A slide of zero cells would leave the state unchanged, and exits belong to the
            // proof, not to partial moves.
            if (leaves || cells == 0) continue;
            Board next = stuck;
            next.Shift(c, direction * cells);
            plan.push_back({c, move, cells, false, moveRound});
            if (Search(next, partialLeft - 1, moveRound + 1, plan)) return true;
            plan.pop_back();
            if (nodes_ > limits_.maxNodes) return giveUp();
        }
    }
    return giveUp();
}

std::uint64_t Solver::Hash(const Board& board) {
    std::uint64_t h = 0;
    for (int c = 0; c < board.CarCount(); ++c) {
        if (!board.IsPlaced(c)) continue;
        const CellRect& r = board.Car(c).cells;
        // Packs car, column and row into separate bits: car 2 at column 3, row 5 is 2 << 32 | 3 <<
        // 16 | 5. The masks stop a negative coordinate from spilling into the car's bits.
        h ^= Mix((static_cast<std::uint64_t>(c) << 32) | (static_cast<std::uint64_t>(r.col & 0xFFFF) << 16) |
                 static_cast<std::uint64_t>(r.row & 0xFFFF));
    }
    return h;
}
