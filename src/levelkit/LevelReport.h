#pragma once
// Solver figures for every level of a database, and the table the level check prints.

#include <string>
#include <vector>

#include "level/LevelDatabase.h"
#include "levelkit/Solver.h"

struct LevelCheck {
    std::string label;  // "main 2 v5" or "challenge 07"
    LevelType type = LevelType::main;
    int group = 0;
    int variant = 0;
    const Level* level = nullptr;
    bool boardBuilt = false;
    SolveReport report;
    int longCars = 0;

    // Proven solvable within the level's step limit.
    bool Passes() const { return boardBuilt && report.solved && report.steps <= level->maxStepRemain; }
};

namespace LevelReport {

// Every main variant, then every challenge level, in database order.
std::vector<LevelCheck> CheckAll(const LevelDatabase& database);

std::string Table(const std::vector<LevelCheck>& checks);

}  // namespace LevelReport
