/*
 * Turns a car count and a solver report into the limits, prop amounts and camera pose stored in a
 * level. Apply ties the parts together: it counts the cars in the level itself and takes only the
 * number of steps from the report. Everything is overwritten, so applying it again does not pile
 * values up.
 */
#include "levelkit/LevelTuning.h"

#include <algorithm>
#include <cmath>

namespace LevelTuning {
namespace {

constexpr int kFewestCars = 6;
constexpr int kMostCars = 160;
constexpr int kBandFloors[5] = {80, 60, 50, 40, 30};

// Amounts per band (>= 80, 60, 50, 40, 30, fewer) with the unreachable bands set to the top reachable one.
propTap Banded(int cars, const int (&amounts)[6]) {
    int a[6];
    int top = 5;
    for (int b = 0; b < 5; ++b) {
        if (cars >= kBandFloors[b]) {
            top = b;
            break;
        }
    }
    // With 45 cars the first floor reached is 40, so top is 3: bands 0 to 3 all take amounts[3],
    // and the last two keep their own.
    for (int b = 0; b < 6; ++b) a[b] = amounts[std::max(b, top)];
    return {a[0], a[1], a[2], a[3], a[4], a[5]};
}

}  // namespace

float Difficulty(int cars) {
    return std::clamp(static_cast<float>(cars - kFewestCars) / static_cast<float>(kMostCars - kFewestCars), 0.0f,
                      1.0f);
}

int StepLimit(const SolveReport& report, float difficulty) {
    const float slack = 2.0f - 0.85f * difficulty;
    // The three spare steps matter for short plans: at slack 2, a plan of 2 steps gets 5 rather
    // than 4, while one of 20 gets 40.
    return std::max(report.steps + 3, static_cast<int>(std::ceil(static_cast<float>(report.steps) * slack)));
}

float CountDown(int cars) {
    // Rounded up to whole tens of seconds: 6 cars give about 12.06, so 13 tens, or 130.
    return 10.0f * std::ceil(4.5f * std::pow(static_cast<float>(std::max(cars, 1)), 0.55f));
}

void SetPropGroups(Level& level, int cars) {
    const int uses = cars < 30 ? 3 : (cars < 80 ? 4 : 5);
    // The last band holds at most 29 cars, so its amounts are sized for no more than that: 20 cars
    // give 22 / 3 = 7 steps.
    const int fewSteps = std::clamp((std::min(cars, 29) + 2) / 3, 4, 10);
    const int fewSeconds = std::clamp(static_cast<int>(CountDown(std::min(cars, 29)) / 3.0f), 30, 90);
    const int steps[6] = {40, 30, 25, 20, 15, fewSteps};
    const int seconds[6] = {200, 150, 120, 100, 90, fewSeconds};
    const int removals[6] = {3, 2, 2, 2, 1, 1};
    const int single[6] = {1, 1, 1, 1, 1, 1};
    level.tapsPropGroup.assign(static_cast<size_t>(uses), Banded(cars, steps));
    level.movePropGroup.assign(static_cast<size_t>(uses), Banded(cars, removals));
    level.timePropGroup.assign(static_cast<size_t>(uses), Banded(cars, seconds));
    level.reducePropGroup.assign(static_cast<size_t>(uses), Banded(cars, single));
    level.hyalinePropGroup.assign(static_cast<size_t>(uses), Banded(cars, single));
}

void SetCamera(Level& level, float fieldOfView) {
    level.camareAngle = {55.0f, 0.0f, 0.0f};
    // Centimetres are plenty, and keep the stored pose short.
    const Vector3 at = CameraFraming::FrameLot(level.size, level.camareAngle.x, fieldOfView);
    level.camarePos = glm::round(at * 100.0f) / 100.0f;
}

void Apply(Level& level, const SolveReport& report, float fieldOfView) {
    const int cars = static_cast<int>(level.movableObjects.size());
    const float difficulty = Difficulty(cars);
    level.maxStepRemain = StepLimit(report, difficulty);
    level.maxTimeCountDown = CountDown(cars);
    SetPropGroups(level, cars);
    SetCamera(level, fieldOfView);
}

}  // namespace LevelTuning
