/*
 * Turns each prop use into a write to the game controller: steps and time are added to the current
 * value through its setters, while the two tap counts are overwritten. Car removal instead picks
 * from the spawner's list at random and finishes the active cars it hits.
 */
#include "props/PropManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

void PropManager::AddStepRemain(int stepCount) {
    GameController::CurStepRemain(GameController::curStepRemain + stepCount);
}

void PropManager::RemoveRandomCar(int count) {
    if (count < 1) return;
    int misses = 0;
    int removed = 0;
    while (removed < count) {
        // The empty check comes before the pick, so there is a car to pick from; the miss cap ends
        // the loop when every listed car is inactive.
        if (misses >= kMaxMisses || LevelObjectsSpawner::IsMovablesEmpty()) {
            Log::Info("计算次数过多 强行停止");
            return;
        }
        MovableController* car =
            LevelObjectsSpawner::GetCar(Random::Range(0, LevelObjectsSpawner::MovablesCount()));
        if (car && car->isActive) {
            car->FinishCar();
            ++removed;
        } else {
            ++misses;
        }
    }
}

void PropManager::AddTimeCountDown(float timeCountDown) {
    GameController::CurTimeCountDown(GameController::curTimeCountDown + timeCountDown);
}

void PropManager::ReduceCar(int reduceCount) { GameController::IsReduceCar = reduceCount; }

void PropManager::HyalineCar(int hyalineCount) { GameController::IsHyaline = hyalineCount; }
