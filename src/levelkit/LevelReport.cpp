/*
 * Runs the solver over the levels of a database and lays the figures out as a text table. CheckAll
 * walks the main groups and then the challenge groups, and Check turns one level into one
 * LevelCheck. A check points at its Level instead of copying it, so the database must outlive the
 * checks and keep its levels in place until Table has read them.
 */
#include "levelkit/LevelReport.h"

#include <cstdio>

#include "levelkit/Board.h"

namespace LevelReport {
namespace {

LevelCheck Check(const Level& level, LevelType type, int group, int variant) {
    LevelCheck check;
    char label[32];
    if (type == LevelType::main) {
        std::snprintf(label, sizeof label, "main %d v%d", group, variant);
    } else {
        std::snprintf(label, sizeof label, "challenge %02d", group);
    }
    check.label = label;
    check.type = type;
    check.group = group;
    check.variant = variant;
    check.level = &level;
    for (const MovableObjectData& car : level.movableObjects) check.longCars += car.element->IsLong() ? 1 : 0;
    const auto board = Board::FromLevel(level);
    // Without a board the report keeps its defaults, so the solver columns show 0. Table therefore
    // tests boardBuilt before solved, or such a level would read as unsolved.
    check.boardBuilt = board.has_value();
    if (board) check.report = Solver().Solve(*board);
    return check;
}

}  // namespace

std::vector<LevelCheck> CheckAll(const LevelDatabase& database) {
    std::vector<LevelCheck> checks;
    for (int g = 0; g < database.LevelsCount(); ++g) {
        const auto& levels = database.LevelTap[static_cast<size_t>(g)].levels;
        for (size_t v = 0; v < levels.size(); ++v)
            checks.push_back(Check(levels[v], LevelType::main, g, static_cast<int>(v)));
    }
    for (int g = 0; g < database.ChallengeLevelsCount(); ++g) {
        for (const Level& level : database.ChallengeLevelTap[static_cast<size_t>(g)].levels) {
            checks.push_back(Check(level, LevelType::challenge, g, 0));
        }
    }
    return checks;
}

std::string Table(const std::vector<LevelCheck>& checks) {
    std::string out =
        "level         lot     cars long obstacles free depth bumps    partial steps limit slack countdown  "
        "result\n";
    char line[256];
    for (const LevelCheck& c : checks) {
        const SolveReport& r = c.report;
        const Level& l = *c.level;
        // Slack is the step limit over the plan's steps: a limit of 30 for 20 steps shows 1.50. A
        // plan without steps shows 0.00, which avoids dividing by zero.
        std::snprintf(
            line, sizeof line, "%-13s %3dx%-3d %4d %4d %4d (%2d) %4d %5d %4d/%-4d %7d %5d %5d %5.2f %7.0f s  %s\n",
            c.label.c_str(), static_cast<int>(l.size.x), static_cast<int>(l.size.y), r.cars, c.longCars,
            r.obstacles, r.movingObstacles, r.freeAtStart, r.blockingDepth, r.firstMoveBumps, r.firstMoves,
            r.partialMoves, r.steps, l.maxStepRemain,
            r.steps > 0 ? static_cast<double>(l.maxStepRemain) / r.steps : 0.0,
            static_cast<double>(l.maxTimeCountDown),
            !c.boardBuilt ? "BAD BOARD" : (!r.solved ? "UNSOLVED" : (c.Passes() ? "ok" : "OVER STEP LIMIT")));
        out += line;
    }
    return out;
}

}  // namespace LevelReport
