#pragma once
// The solver's verdict on the level being edited, in the figures the author steers by: solvable or not, the
// exit order, blocking depth, first moves that only bump, and the step limit the game's tuning would give.

#include <string>
#include <vector>

#include "level/Level.h"
#include "levelkit/Solver.h"

struct EditorVerdict {
    bool judged = false;  // false when the level has red pieces or no cars
    bool solvable = false;
    int cars = 0;
    int blockingDepth = 0;
    int bumps = 0;  // first moves that only bump
    int steps = 0;  // moves of the plan
    int suggestedStepLimit = 0;
    std::vector<int> exitOrder;  // car record indices, first out first
    std::vector<int> stuck;      // cars no exit frees
    std::string reason;          // why it was not judged

    // The level as its records stand; red pieces and an empty lot are not judged.
    static EditorVerdict Judge(const Level& level);
    // One line for the editor's panel.
    std::string Summary() const;
};
