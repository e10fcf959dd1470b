// The step limit and the level's last car: the last car's move never takes the last step, also while the cars
// moved just before it are still driving out, so a level won with its last step ends on the win, not on the
// out-of-steps offer.

#include <gtest/gtest.h>

#include "E2eScene.h"
#include "flow/GameController.h"
#include "props/GameStatesUI.h"
#include "props/PropIndex.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"

TEST(StepLimit, TheLastCarsMoveTakesNoStepWhileTheCarsBeforeItStillDriveOut) {
    e2e::ContentFolder folder;
    // Three cars side by side, noses up, each free to leave.
    folder.WriteOnlyLevel("steps.json", e2e::LevelFile(13, 14, {{0, 1, 2, 0}, {0, 5, 2, 0}, {0, 9, 2, 0}}));
    e2e::GameSceneRun scene(folder.path());
    ASSERT_TRUE(scene.built);
    ASSERT_TRUE(scene.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    GameController::StartGame_MainType();
    ASSERT_TRUE(scene.AdvanceUntil(
        [] {
            return UITouchHandler::Enabled && GameController::isActiveTimeCountDown &&
                   LevelObjectsSpawner::MovablesCount() == 3 && LevelObjectsSpawner::GetCar(2)->isActive;
        },
        10.0f));
    scene.runner.AdvanceSeconds(UITouchHandler::kStartDelay);
    GameController::CurStepRemain(3);
    for (int i = 0; i < 3; ++i) {
        scene.DragCar(*LevelObjectsSpawner::GetCar(i), {0, 0, 1});
        scene.runner.AdvanceFrames(2);
    }
    EXPECT_EQ(GameController::curStepRemain, 1) << "the last car's move took the last step";
    bool offered = false;
    ASSERT_TRUE(scene.AdvanceUntil(
        [&] {
            offered = offered || GameStatesUI::Instance()->IsOfferOpen(PropIndex::kAddSteps);
            return LevelController::isFinish;
        },
        10.0f));
    EXPECT_FALSE(offered) << "the out-of-steps offer opened over a won level";
}
