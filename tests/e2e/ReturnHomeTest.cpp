// Back to the home screen from a level and straight into play again, as fast as the menu lets a player and at
// every moment after: the level that starts keeps all its cars, and nothing the return still had pending (the
// start panel, the menu camera, the table being cleared) comes back over it.

#include <algorithm>
#include <string>

#include "E2eScene.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentStartPanel.h"
#include "flow/GameController.h"
#include "level/Level.h"
#include "progression/StrengthUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "screens/UIController.h"

namespace {

Vector2 ScreenCentre(const Button& button) {
    const auto corners = button.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

// Every car of the level on the table is there, on the table and ready.
bool AllCarsPlayable() {
    const Level* level = LevelController::CurrentLevel;
    return level && UITouchHandler::Enabled && GameController::isActiveTimeCountDown &&
           LevelObjectsSpawner::MovablesCount() == static_cast<int>(level->MovableObjects().size()) &&
           std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) {
                           return car->isActive && car->gameObject().activeInHierarchy() &&
                                  car->transform().localScale().x > 0.0f;
                       });
}

float StartPanelAlpha() {
    const EnvironmentStartPanel* panel = LevelController::Environment->GetEnvironmentStartPanel();
    return panel && panel->startCanvasGroup ? panel->startCanvasGroup->alpha() : 0.0f;
}

}  // namespace

TEST(GameScene, PlayPressedAnyTimeAfterReturningHomeStartsALevelWithAllItsCars) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.AdvanceUntil(
        [] { return GameController::StartStage && GameController::isActive && UITouchHandler::Enabled; }, 10.0f));
    game.runner.AdvanceSeconds(UITouchHandler::kStartDelay);
    const Vector2 playButton = ScreenCentre(*UIController::GameUI()->mainPlayButton);
    const Vector2 field(375.0f, 835.0f);
    game.runner.Tap(playButton);
    ASSERT_TRUE(game.AdvanceUntil(AllCarsPlayable, 10.0f));
    game.runner.AdvanceSeconds(1.0f);  // the camera's move into the game pose
    const Vector3 gamePose = CameraController::MainCamera->transform().position();

    // Taps on the play button, or on the field (the start stage's tap to play), from `lateFrames` after the
    // return on, one every other frame until one starts the level.
    for (const Vector2 where : {playButton, field}) {
        for (int lateFrames = 0; lateFrames <= 48; lateFrames += 4) {
            SCOPED_TRACE((where == playButton ? "play button, " : "field, ") + std::to_string(lateFrames) +
                         " frames late");
            StrengthUI::Instance()->curStrength = StrengthUI::Instance()->maxStrength;
            ASSERT_TRUE(
                game.AdvanceUntil([] { return AllCarsPlayable() && GameController::isReturnActive; }, 5.0f));
            GameController::ReturnMainInterface(true);
            game.runner.AdvanceFrames(lateFrames);
            for (int tries = 0; tries < 300 && !GameController::isGameStage; ++tries) game.runner.Tap(where);
            ASSERT_TRUE(GameController::isGameStage);

            ASSERT_TRUE(game.AdvanceUntil(AllCarsPlayable, 10.0f));
            game.runner.AdvanceSeconds(2.0f);
            EXPECT_TRUE(AllCarsPlayable());
            EXPECT_EQ(StartPanelAlpha(), 0.0f);
            EXPECT_LT(glm::distance(CameraController::MainCamera->transform().position(), gamePose), 0.01f);
            EXPECT_FALSE(GameController::StartStage);
        }
    }
}
