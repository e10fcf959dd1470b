#pragma once
// The values a level gets from its solver figures: step limit, countdown, prop groups and camera pose.
//
// Difficulty runs from 0 (the first levels: generous limits) to 1 (the largest: tight limits). The step limit
// is the plan's steps times a slack that shrinks from 2 to 1.15; the countdown grows with the number of cars
// but less than in proportion (about 20 s a car for the smallest levels, 4.5 s for the largest). Prop amounts
// follow the bands of cars still parked (80, 60, 50, 40, 30, fewer): a band the level can never be in repeats
// the amount of the highest band it can be in.

#include "level/Level.h"
#include "levelkit/CameraFraming.h"
#include "levelkit/Solver.h"

namespace LevelTuning {

// 0 for a level of `cars` at the bottom of the range, 1 at the top.
float Difficulty(int cars);

int StepLimit(const SolveReport& report, float difficulty);
float CountDown(int cars);

// Fills the five prop groups for a level of this many cars.
void SetPropGroups(Level& level, int cars);

// Camera pitch and pose stored with the level: pitch 55, framing the lot with the field of view.
void SetCamera(Level& level, float fieldOfView);

// Steps, countdown, props and camera together.
void Apply(Level& level, const SolveReport& report, float fieldOfView);

}  // namespace LevelTuning
