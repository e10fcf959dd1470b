#include "flow/ChallengeLevelMaker.h"

#include "flow/GameController.h"

void ChallengeLevelMaker::Update() {
    if (!GameController::instance || !GameController::instance->levelDatabase) return;
    ChallengeLevelSource* source = GameController::instance->levelDatabase->endlessChallenges.get();
    if (!source) return;
    GameController::Unlock_ChallengeLevelId();  // keeps the source's reach on the stored counter
    source->Work(kCarsPerFrame);
}
