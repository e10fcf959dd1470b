#pragma once
// The plan of the shipped level set: four main levels with seven daily variants each, rising from 6 to 40
// cars, and a challenge list from 10 cars to 170. Each entry says what the generator is asked for; the seeds
// are part of the plan, so regenerating gives the same files.

#include <string>
#include <vector>

#include "levelkit/Generator.h"

struct PlannedLevel {
    std::string file;  // relative to the database folder
    bool challenge = false;
    int group = 0;           // main level index or challenge index
    GeneratorParams params;  // fixed cars are added by the shipping step for main level 0
    std::string sprite;      // challenge thumbnail
};

namespace ShipPlan {

inline constexpr int kMainGroups = 4;
inline constexpr int kDailyVariants = 7;
// Where the drag-car tutorial looks for its car, in world units.
inline constexpr float kTutorialX = 14.5f;
inline constexpr float kTutorialZ = 12.5f;

std::vector<PlannedLevel> Levels();
// The camera field of view of a main level (0 .. kMainGroups - 1).
int MainFieldOfView(int group);

}  // namespace ShipPlan
