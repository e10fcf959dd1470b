/*
 * Runs the challenge source in small steps within a frame until time, the car limit or the source
 * itself ends the loop.
 */
#include "flow/ChallengeLevelMaker.h"

#include <chrono>

#include "flow/GameController.h"

void ChallengeLevelMaker::Update() {
    if (!GameController::instance || !GameController::instance->levelDatabase) return;
    ChallengeLevelSource* source = GameController::instance->levelDatabase->endlessChallenges.get();
    if (!source) return;
    GameController::Unlock_ChallengeLevelId();  // keeps the source's reach on the stored counter
    const auto start = std::chrono::steady_clock::now();
    // At most 96 / 4 = 24 steps; the clock is read after each, so one slow step can overrun the
    // slice.
    for (int cars = 0; cars < kMostCarsPerFrame; cars += kCarsPerStep) {
        if (!source->Work(kCarsPerStep)) return;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= kSliceMilliseconds) return;
    }
}
