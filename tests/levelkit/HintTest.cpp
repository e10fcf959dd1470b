// The hint's move on shipped levels at several points of their solutions: taking the car it names the way
// it names keeps the board solvable. A board with no solution gets no move.

#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/Hint.h"

TEST(Hint, TheHintedMoveKeepsEveryShippedLevelSolvableThroughoutItsSolution) {
    Log::SetConsoleEnabled(false);
    const auto database =
        LevelLoader::LoadDatabase(std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/database.json");
    ASSERT_TRUE(database);
    std::vector<std::pair<std::string, const Level*>> levels;
    for (size_t g = 0; g < database->LevelTap.size(); ++g)
        levels.emplace_back("main " + std::to_string(g), &database->LevelTap[g].levels.front());
    for (size_t c = 0; c < database->ChallengeLevelTap.size(); ++c)
        levels.emplace_back("challenge " + std::to_string(c), &database->ChallengeLevelTap[c].levels.front());
    Solver solver;
    for (const auto& [name, level] : levels) {
        const auto start = Board::FromLevel(*level);
        ASSERT_TRUE(start) << name;
        const SolveReport plan = solver.Solve(*start);
        ASSERT_TRUE(plan.solved) << name;
        const int steps = static_cast<int>(plan.plan.size());
        // The start, a third, two thirds of the way, and the last car.
        for (int point : {0, steps / 3, 2 * steps / 3, steps - 1}) {
            SCOPED_TRACE(name + " after " + std::to_string(point) + " of " + std::to_string(steps) + " moves");
            Board board = *start;
            for (int k = 0; k < point; ++k) board = Hints::Apply(board, plan.plan[static_cast<size_t>(k)]);
            const Hint hint = Hints::Find(board, solver);
            ASSERT_TRUE(hint.solvable && hint.hasMove);
            ASSERT_TRUE(board.IsPlaced(hint.step.car));
            bool leaves = false;
            const int cells =
                board.SlideDistance(hint.step.car, board.Car(hint.step.car).Step(hint.step.move), leaves);
            EXPECT_TRUE(leaves || cells > 0) << "the hinted car can move that way";
            EXPECT_TRUE(solver.Solve(Hints::Apply(board, hint.step)).solved);
        }
    }
}

TEST(Hint, ABoardWithNoSolutionGetsNoMove) {
    // Car A stands between two obstacles along its axis; B is free but cannot help.
    const Board board = BoardFromText({"#..", "A..", "A.B", "A.B", "#.B"}, {{'A', 0}, {'B', 0}});
    Solver solver;
    const Hint hint = Hints::Find(board, solver);
    EXPECT_FALSE(hint.solvable);
    EXPECT_FALSE(hint.hasMove);
    const Hint empty = Hints::Find(Board(3, 3), solver);
    EXPECT_TRUE(empty.solvable);
    EXPECT_FALSE(empty.hasMove) << "nothing left to move";
}
