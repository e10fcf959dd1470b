#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Fixtures.h"
#include "levelkit/Generator.h"
#include "levelkit/Solver.h"

namespace {

// Car indices follow letter order: A = 0, B = 1, ...
std::vector<int> Cars(const SolveReport& report) {
    std::vector<int> cars;
    for (const SolverStep& s : report.plan) cars.push_back(s.car);
    return cars;
}

}  // namespace

TEST(Solver, FreeCarsLeaveInTheFirstRound) {
    const Board board = BoardFromText(
        {"AAAAA...", "AAAAA...", "AAAAA...", ".....BBB", "#....BBB", ".....BBB", ".....BBB", ".....BBB"},
        {{'A', 90}, {'B', 0}});
    Solver solver;
    const SolveReport report = solver.Solve(board);
    ASSERT_TRUE(report.solved);
    EXPECT_EQ(report.cars, 2);
    EXPECT_EQ(report.obstacles, 1);
    EXPECT_EQ(report.freeAtStart, 2);
    EXPECT_EQ(report.blockingDepth, 0);
    EXPECT_EQ(report.steps, 2);
    EXPECT_EQ(report.partialMoves, 0);
    // A (nose right, against the left edge) leaves both ways; B (nose up, against the bottom edge) both ways.
    EXPECT_EQ(report.firstMoves, 4);
    EXPECT_EQ(report.firstMoveBumps, 0);
}

TEST(Solver, ChainOfDepthThreeLeavesOneRoundAfterAnother) {
    const Board board =
        BoardFromText({"......DDDDD.", "......DDDDD.", "......DDDDD.", ".......CCC..", ".......CCC..",
                       ".BBBBB.CCC..", "#BBBBB.CCC..", ".BBBBB.CCC..", "..AAA.......", "..AAA.......",
                       "..AAA.......", "..AAA.......", "..AAA.......", "..###..###.."},
                      {{'A', 0}, {'B', 90}, {'C', 0}, {'D', 90}});
    Solver solver;
    EXPECT_TRUE(solver.ProveExitOrder(board));
    EXPECT_EQ(solver.Depth(), 3);
    const SolveReport report = solver.Solve(board);
    ASSERT_TRUE(report.solved);
    EXPECT_EQ(Cars(report), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(report.blockingDepth, 3);
    EXPECT_EQ(report.freeAtStart, 1);
    EXPECT_EQ(report.firstMoveBumps, 6);  // only D's two moves take it out
    // C noses up and leaves forward; B noses right and leaves forward (right); A leaves up, forward.
    EXPECT_EQ(report.plan[1].move, Move::Forward);
    EXPECT_EQ(report.plan[2].move, Move::Forward);
    EXPECT_EQ(report.plan[3].move, Move::Forward);
    EXPECT_EQ(report.plan[3].cells, 8);  // A drives the eight rows above it to the top edge
    for (int i = 0; i < 4; ++i) EXPECT_EQ(report.plan[static_cast<size_t>(i)].round, i);
}

TEST(Solver, DeadlockOpenedByAPartialMove) {
    // X, Y, W, Z block each other in a ring and an obstacle closes each car's other way. A partial move
    // breaks the ring: X backing left until it touches the obstacle clears Y's lane, or Z driving down until
    // it touches W clears X's.
    const Board board = BoardFromText(
        {"............#..", "....XXXXX..ZZZ.", "#...XXXXX..ZZZ.", "....XXXXX..ZZZ.", "......YYY..ZZZ.",
         "......YYY..ZZZ.", "......YYY......", "......YYY......", "......YYY......", "......YYYWWWWW.",
         ".........WWWWW#", ".........WWWWW.", "...............", ".......#......."},
        {{'W', 270}, {'X', 90}, {'Y', 0}, {'Z', 0}});
    Solver solver;
    EXPECT_FALSE(solver.ProveExitOrder(board));
    const SolveReport report = solver.Solve(board);
    ASSERT_TRUE(report.solved);
    EXPECT_EQ(report.partialMoves, 1);
    EXPECT_EQ(report.steps, 5);
    EXPECT_EQ(report.freeAtStart, 0);
    EXPECT_EQ(report.firstMoveBumps, 8);
    const SolverStep& first = report.plan.front();
    EXPECT_FALSE(first.leaves);
    // Every car but the mover leaves once, and the mover leaves last.
    std::vector<int> leaving;
    for (const SolverStep& s : report.plan) {
        if (s.leaves) leaving.push_back(s.car);
    }
    std::sort(leaving.begin(), leaving.end());
    EXPECT_EQ(leaving, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(report.plan.back().car, first.car);

    // Replaying the plan on the board must be legal: each partial move stops where it is blocked, and each
    // exit finds its lane clear.
    Board replay = board;
    for (const SolverStep& s : report.plan) {
        bool leaves = false;
        const int step = replay.Car(s.car).Step(s.move);
        const int distance = replay.SlideDistance(s.car, step, leaves);
        EXPECT_EQ(leaves, s.leaves);
        EXPECT_EQ(distance, s.cells);
        if (s.leaves) {
            replay.Lift(s.car);
        } else {
            replay.Shift(s.car, step * distance);
        }
    }
}

TEST(Solver, DeadlockWithNoRoomIsReportedStuck) {
    const Board board = BoardFromText(
        {"......###", "#AAAAABBB", "#AAAAABBB", "#AAAAABBB", "......BBB", "......BBB", "......###", "........."},
        {{'A', 90}, {'B', 0}});
    Solver solver;
    const SolveReport report = solver.Solve(board);
    EXPECT_FALSE(report.solved);
    EXPECT_EQ(report.stuck, (std::vector<int>{0, 1}));
    EXPECT_TRUE(report.plan.empty());
    EXPECT_EQ(report.firstMoveBumps, 4);
    EXPECT_GE(report.searchNodes, 1);
}

TEST(Solver, SearchStaysWithinItsNodeBudget) {
    // Four cars in a corridor walled at both ends can shuffle back and forth for ever but never leave.
    const Board board = BoardFromText(
        {"#.AAAAA..BBBBB..CCCCC..DDDDD.#", "#.AAAAA..BBBBB..CCCCC..DDDDD.#", "#.AAAAA..BBBBB..CCCCC..DDDDD.#"},
        {{'A', 90}, {'B', 90}, {'C', 270}, {'D', 270}});
    Solver solver;
    const SolveReport report = solver.Solve(board, {6, 500});
    EXPECT_FALSE(report.solved);
    EXPECT_GT(report.searchNodes, 100);
    EXPECT_LE(report.searchNodes, 501);
    EXPECT_EQ(report.stuck.size(), 4u);
}

// The generator weighs candidate placements by previewing them; the preview must agree with proving the board
// again with the car on it.
TEST(Solver, PreviewOfAnAddedCarMatchesAFullProof) {
    const LevelDatabase db = TestCatalogues();
    Generator generator(db);
    int compared = 0;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        GeneratorParams params;
        params.width = 30;
        params.height = 45;
        params.cars = 30;
        params.targetDepth = 4;
        params.obstacleDensity = 0.01f;
        params.seed = seed;
        const auto g = generator.Generate(params);
        ASSERT_TRUE(g);
        const Board board = *Board::FromLevel(g->level);
        Solver solver;
        ASSERT_TRUE(solver.ProveExitOrder(board));
        std::mt19937 rng(seed);
        for (int attempt = 0; attempt < 400; ++attempt) {
            const int angle = static_cast<int>(rng() % 4) * 90;
            const int length = 5 + static_cast<int>(rng() % 3) * 2;
            const bool across = angle % 180 != 0;
            CellRect rect{static_cast<int>(rng() % 30), static_cast<int>(rng() % 45), across ? length : 3,
                          across ? 3 : length};
            const BoardCar car = MakeBoardCar(rect, angle, board.CarCount());
            if (!board.IsFree(rect) ||
                !(board.IsFree(board.LaneOf(car, 1)) || board.IsFree(board.LaneOf(car, -1)))) {
                continue;
            }
            const AdditionEffect preview = solver.PreviewAddition(board, car);
            Board with = board;
            ASSERT_TRUE(with.AddCar(car));
            Solver full;
            ASSERT_TRUE(full.ProveExitOrder(with));
            EXPECT_EQ(preview.depth, full.Depth()) << "seed " << seed << " attempt " << attempt;
            EXPECT_EQ(preview.freeLanes, full.FreeLanes()) << "seed " << seed << " attempt " << attempt;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

// A 3 x 5 car in the middle of a 15 x 15 board and one 1 x 1 obstacle: on the lane's first or last column
// (or row) it blocks that way alone, one cell beside the lane it blocks nothing. Each case along rows (angle
// 0) and along columns (angle 90), on both sides of the car.
TEST(Solver, ABlockerOnOneEdgeOfALaneClosesItAndOneBesideItDoesNot) {
    struct Case {
        int angle;
        int col, row;  // the obstacle
        bool blocks;
        int gap;  // cells between the car and the obstacle
    };
    // Along rows the car covers columns 6..8 and rows 5..9; along columns, columns 5..9 and rows 6..8.
    const Case cases[] = {
        {0, 6, 1, true, 3},   {0, 8, 1, true, 3},   {0, 6, 13, true, 3},  {0, 8, 13, true, 3},
        {0, 5, 1, false, 0},  {0, 9, 13, false, 0}, {90, 1, 6, true, 3},  {90, 1, 8, true, 3},
        {90, 13, 6, true, 3}, {90, 13, 8, true, 3}, {90, 1, 5, false, 0}, {90, 13, 9, false, 0},
    };
    for (const Case& c : cases) {
        const std::string label = "angle " + std::to_string(c.angle) + " obstacle (" + std::to_string(c.col) +
                                  ", " + std::to_string(c.row) + ")";
        Board board(15, 15);
        const CellRect body = c.angle == 0 ? CellRect{6, 5, 3, 5} : CellRect{5, 6, 5, 3};
        ASSERT_TRUE(board.AddCar(MakeBoardCar(body, c.angle, 0))) << label;
        ASSERT_TRUE(board.AddObstacle({c.col, c.row, 1, 1})) << label;
        // The obstacle's side of the car: toward lower or higher indices along the car's axis.
        const int towardObstacle = (c.angle == 0 ? c.row < body.row : c.col < body.col) ? -1 : 1;
        Solver solver;
        ASSERT_TRUE(solver.ProveExitOrder(board)) << label;
        for (const Move move : {Move::Forward, Move::Backward}) {
            const bool blockedWay = c.blocks && board.Car(0).Step(move) == towardObstacle;
            EXPECT_EQ(solver.LaneFree(0, move), !blockedWay) << label;
            bool leaves = false;
            const int cells = board.SlideDistance(0, board.Car(0).Step(move), leaves);
            EXPECT_EQ(leaves, !blockedWay) << label;
            if (blockedWay) {
                EXPECT_EQ(cells, c.gap) << label;
            }
        }
    }
}

// The blocker is a car whose body reaches one column (or row) into the lane, and the lane's other way is
// walled: the blocked car can leave only after it, one round later, along each axis.
TEST(Solver, ACarReachingOneCellIntoALaneMustLeaveFirst) {
    const Board alongRows = BoardFromText({"....BBB.", "....BBB.", "....BBB.", "....BBB.", "....BBB.", "........",
                                           "..AAA...", "..AAA...", "..AAA...", "..AAA...", "..AAA...", "..###..."},
                                          {{'A', 0}, {'B', 0}});
    const Board alongColumns = BoardFromText({".............", ".AAAAA.......", "#AAAAA.......", ".AAAAA..BBBBB",
                                              "........BBBBB", "........BBBBB", "............."},
                                             {{'A', 90}, {'B', 90}});
    for (const Board* board : {&alongRows, &alongColumns}) {
        Solver solver;
        ASSERT_TRUE(solver.ProveExitOrder(*board));
        EXPECT_EQ(solver.Round(1), 0);
        EXPECT_EQ(solver.Round(0), 1) << "the car one column into the lane must leave before the other";
        const SolveReport report = solver.Solve(*board);
        ASSERT_TRUE(report.solved);
        EXPECT_EQ(Cars(report), (std::vector<int>{1, 0}));
    }
}
