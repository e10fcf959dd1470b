// The shipped swipe tutorial (challenge level 0 teaches reversing out): only the step's car answers, a swipe
// the other way leaves it in place, the right one moves it and goes to the next step, and after the last step
// every car answers again.

#include "E2eScene.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "progression/StrengthUI.h"
#include "progression/TutorialController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"

TEST(SwipeTutorial, ChallengeZeroIsPlayedStepByStep) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    game.runner.AdvanceSeconds(UITouchHandler::kStartDelay);
    StrengthUI::Instance()->curStrength = StrengthUI::Instance()->maxStrength;
    GameController::StartGame_ChallengeType(0);
    ASSERT_TRUE(game.AdvanceUntil(
        [] { return UITouchHandler::Enabled && LevelObjectsSpawner::GetCar(0)->isActive; }, 10.0f));
    game.runner.AdvanceSeconds(1.0f);
    ASSERT_TRUE(TutorialController::Active);
    ASSERT_EQ(TutorialController::steps.size(), 2u);
    // The pointer shows the swipe: it fades in and travels along the car.
    TutorialController& tutorial = *TutorialController::instance;
    EXPECT_TRUE(tutorial.tutorialCanvas->activeSelf());
    ASSERT_TRUE(game.AdvanceUntil([&] { return tutorial.pointerImage->alpha() > 0.99f; }, 3.0f));
    const Vector2 shownAt = tutorial.pointerImage->gameObject().GetComponent<RectTransform>()->anchoredPosition();
    game.runner.AdvanceSeconds(2.0f);
    EXPECT_GT(glm::distance(tutorial.pointerImage->gameObject().GetComponent<RectTransform>()->anchoredPosition(),
                            shownAt),
              20.0f);

    MovableController* first = TutorialController::steps[0].car;
    EXPECT_EQ(first, LevelObjectsSpawner::GetCar(1));
    EXPECT_FALSE(LevelObjectsSpawner::GetCar(0)->IsInteractable);
    const Vector3 from = first->Position();
    game.DragCar(*first, {-1, 0, 0});  // the step asks for a swipe right
    game.runner.AdvanceSeconds(1.0f);
    EXPECT_LT(glm::distance(first->Position(), from), 0.01f);
    EXPECT_EQ(TutorialController::CurrentStepId, 0);

    game.DragCar(*first, {1, 0, 0});
    game.runner.AdvanceSeconds(0.2f);
    EXPECT_EQ(TutorialController::CurrentStepId, 1);
    game.runner.AdvanceSeconds(3.0f);
    MovableController* second = TutorialController::steps[1].car;
    game.DragCar(*second, {1, 0, 0});
    game.runner.AdvanceSeconds(0.2f);
    EXPECT_FALSE(TutorialController::Active);
    for (MovableController* car : LevelObjectsSpawner::movables) EXPECT_TRUE(car->IsInteractable);
}
