/*
 * Drives the touch handler with hand-made pointer events and checks which presses and drags move a
 * car, spend a prop or collect the win coins. Most tests play a two-car level, turn a car's world
 * position into a screen point through Board, and pass that point straight to OnPointerDown,
 * OnDrag or OnPointerUp; the last test sends a finger through the event system instead. A press
 * arms the handler, and a drag that is long enough uses that press up. Drags are refused until
 * kStartDelay has passed, so tests that expect a move advance the clock first. The step count,
 * pending props and win stage are static in GameController, not held by the handler.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PuzzleScene.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"

namespace {

// The board's handler with a camera looking straight down on a 30 x 30 lot.
struct Board {
    // Only a reference is kept, so the PuzzleScene must be declared before the board and outlive
    // it.
    explicit Board(PuzzleScene& puzzle) : scene(puzzle) {
        GameObject* eye = GameObject::Create("Camera");
        eye->tag("MainCamera");
        // 15 is half of the 30-unit lot on x and z. With this pitch, up the screen is +z in the
        // world, which the expected drag directions depend on.
        eye->transform().SetPositionAndRotation({15, 60, 15}, Math::Euler(90, 0, 0));
        camera = eye->AddComponent<Camera>();
        // It gets no canvas or image, because the tests call its pointer methods directly.
        handler = GameObject::Create("Board")->AddComponent<UITouchHandler>();
    }
    // Projects the car's position at the time of the call and drops the depth. Call it again once
    // the car may have moved.
    Vector2 ScreenOf(const MovableController& car) const {
        const Vector3 p = camera->WorldToScreenPoint(car.Position());
        return {p.x, p.y};
    }
    // Only the position is filled in; the other event fields keep their defaults.
    PointerEventData At(Vector2 position) const {
        PointerEventData e;
        e.position = position;
        return e;
    }
    // Press on the car, then drag the finger by `travel`.
    void PressAndDrag(const MovableController& car, Vector2 travel) {
        // Read once and used for both events, so the drag differs from the press by exactly
        // `travel`.
        const Vector2 from = ScreenOf(car);
        handler->OnPointerDown(At(from));
        handler->OnDrag(At(from + travel));
    }
    PuzzleScene& scene;
    Camera* camera = nullptr;
    UITouchHandler* handler = nullptr;
};

// Index 0 is the short car and index 1 the long one, and the tests pick them by that order. Both
// move along z here, so vertical drags drive them.
Level TwoCars(const PuzzleScene& scene) {
    return MakeLevel({30, 30}, {{scene.Car(5), {2, 10}, 0, false}, {scene.Car(9), {12, 10}, 0, false}});
}

}  // namespace

TEST(UITouchHandler, DragsWaitForTheStartDelayAndMustPassFiftyPixels) {
    PuzzleScene scene;
    Board board(scene);
    scene.Play(TwoCars(scene));
    MovableController& car = scene.CarAt(0);
    // 120 px is far over the 50 px bound, so only the start delay can hold this drag back.
    board.PressAndDrag(car, {0, 120});
    EXPECT_FALSE(car.isMoving) << "the handler takes no drags in its first 4 s";
    // The extra 0.1 s puts the clock clearly past the delay rather than right on its edge.
    scene.runner.AdvanceSeconds(UITouchHandler::kStartDelay + 0.1f);
    ASSERT_TRUE(board.handler->isActive);

    // The bound is strict: a drag of exactly 50 px is not enough, and it leaves the press armed.
    board.PressAndDrag(car, {0, 50});
    EXPECT_FALSE(car.isMoving) << "exactly 50 px";
    // No new press is made. The car has not moved, so ScreenOf still gives the pressed point, and
    // this drag measures 51 px from it.
    board.handler->OnDrag(board.At(board.ScreenOf(car) + Vector2(0, 51)));
    EXPECT_TRUE(car.isMoving);
    EXPECT_EQ(car.movementDirection, Vector3(0, 0, 1));
    EXPECT_TRUE(UITouchHandler::CanReplay);
    // The move has used up the press, which is why the later drag of 200 px costs no step.
    EXPECT_FALSE(board.handler->isMouseDown);
    // One press gives one move.
    const int steps = GameController::curStepRemain;
    board.handler->OnDrag(board.At(board.ScreenOf(car) + Vector2(0, -200)));
    EXPECT_EQ(GameController::curStepRemain, steps);
}

TEST(UITouchHandler, NoDragWhileTheLevelClockIsStopped) {
    PuzzleScene scene;
    Board board(scene);
    scene.Play(TwoCars(scene));
    scene.runner.AdvanceSeconds(UITouchHandler::kStartDelay + 0.1f);
    // Stopped only after the start delay is over, so that the clock is the one thing left to
    // refuse the drag.
    GameController::isActiveTimeCountDown = false;
    board.PressAndDrag(scene.CarAt(0), {0, 120});
    EXPECT_FALSE(scene.CarAt(0).isMoving);
}

TEST(UITouchHandler, PressesSpendPendingPropsOnTheCarsTheyFit) {
    PuzzleScene scene;
    Board board(scene);
    scene.Play(TwoCars(scene));
    MovableController& shortCar = scene.CarAt(0);
    MovableController& longCar = scene.CarAt(1);
    // Both props are pending at once, so each press shows which one the car under it takes. The
    // start delay is not waited for: it holds back drags, not presses.
    GameController::IsReduceCar = 1;
    GameController::IsHyaline = 1;
    // A short car does not take the shorten: it goes on to the transparency prop.
    board.handler->OnPointerDown(board.At(board.ScreenOf(shortCar)));
    EXPECT_EQ(GameController::IsReduceCar, 1);
    EXPECT_EQ(GameController::IsHyaline, 0);
    EXPECT_TRUE(shortCar.isHyaline);
    // A press that spends a prop does not arm a drag as well.
    EXPECT_FALSE(board.handler->isMouseDown);
    // A long car is replaced and gives no drag.
    board.handler->OnPointerDown(board.At(board.ScreenOf(longCar)));
    EXPECT_EQ(GameController::IsReduceCar, 0);
    EXPECT_FALSE(longCar.isActive);
    EXPECT_FALSE(board.handler->isMouseDown);
    // The level began with two cars, so a count of three shows that the replacement joined the
    // table.
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
}

TEST(UITouchHandler, ATransparentOrGreyCarCannotBePicked) {
    PuzzleScene scene;
    Board board(scene);
    scene.Play(TwoCars(scene));
    // Made transparent directly, with no prop pending, so the refusal comes from the car's own
    // state.
    scene.CarAt(0).HyalineModel();
    board.handler->OnPointerDown(board.At(board.ScreenOf(scene.CarAt(0))));
    EXPECT_FALSE(board.handler->isMouseDown);
    scene.CarAt(1).SetInteractable(false);
    board.handler->OnPointerDown(board.At(board.ScreenOf(scene.CarAt(1))));
    EXPECT_FALSE(board.handler->isMouseDown);
    // The same car at the same point can be picked again, so the refusal above came from the
    // interactable flag and not from a missed hit.
    scene.CarAt(1).SetInteractable(true);
    board.handler->OnPointerDown(board.At(board.ScreenOf(scene.CarAt(1))));
    EXPECT_TRUE(board.handler->isMouseDown);
    EXPECT_EQ(board.handler->dragData.Movable, &scene.CarAt(1));
}

TEST(UITouchHandler, APressThatGaveNoMoveIsGoneBeforeTheNextDrag) {
    // Each row does one thing between a press and a drag that must disarm the press. The scene and
    // board come in as arguments because the loop builds new ones for every row.
    const struct {
        const char* name;
        std::function<void(PuzzleScene&, Board&)> between;
    } cases[] = {
        {"release",
         [](PuzzleScene&, Board& board) {
             board.handler->OnPointerUp(board.At({10, 10}));
         }},
        {"press on empty ground",
         [](PuzzleScene&, Board& board) {
             // The level places its cars at (2, 10) and (12, 10), so this point is clear of both.
             const Vector3 ground = board.camera->WorldToScreenPoint({25, 0, 25});
             board.handler->OnPointerDown(board.At({ground.x, ground.y}));
         }},
        {"cars leave the table",
         [](PuzzleScene& scene, Board&) {
             // The hiding is a coroutine and needs frames to run, hence the two seconds before the
             // drag.
             LevelController::instance->StartCoroutine(LevelObjectsSpawner::HideBounceCars(true));
             scene.runner.AdvanceSeconds(2.0f);
         }},
        {"car pools rebuilt",
         [](PuzzleScene& scene, Board&) {
             // After the rebuild, a car pointer kept from the press would name a destroyed copy,
             // so the handler must have dropped it.
             LevelPoolHandler::DeleteMovablesPools();
             LevelPoolHandler::InitMovablePools();
             scene.runner.AdvanceFrames(1);  // the old copies are destroyed
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleScene scene;
        Board board(scene);
        scene.Play(TwoCars(scene));
        scene.runner.AdvanceSeconds(UITouchHandler::kStartDelay + 0.1f);
        // Saved before `between` runs, since the car may be gone from the table afterwards.
        const Vector2 pressed = board.ScreenOf(scene.CarAt(0));
        board.handler->OnPointerDown(board.At(pressed));
        // Without this check the row could pass merely because the press never hit the car.
        ASSERT_TRUE(board.handler->isMouseDown);
        c.between(scene, board);
        // Read after `between`, so the comparison covers the drag alone.
        const int steps = GameController::curStepRemain;
        // 120 px would be enough for a move if the press were still armed.
        board.handler->OnDrag(board.At(pressed + Vector2(0, 120)));
        EXPECT_FALSE(board.handler->isMouseDown);
        EXPECT_EQ(GameController::curStepRemain, steps);
        // Neither the cars on the table nor the copies in the pools move.
        for (const auto& [definition, pool] : LevelPoolHandler::movablePools)
            for (int i = 0; i < pool->root()->transform().childCount(); ++i)
                EXPECT_FALSE(pool->root()
                                 ->transform()
                                 .GetChild(i)
                                 ->gameObject()
                                 .GetComponent<MovableController>()
                                 ->isMoving)
                    << definition->name;
    }
}

TEST(UITouchHandler, AReleaseInTheWinStageCollectsAndCountsATurn) {
    PuzzleScene scene;
    Board board(scene);
    scene.Play(TwoCars(scene));
    scene.runner.AdvanceSeconds(UITouchHandler::kStartDelay + 0.1f);
    UITouchHandler::Enabled = true;
    GameController::WinStage = true;
    // A small known amount, so the collection below must raise the coin count by exactly 3.
    scene.environment->winAmountOfCoins = 3;
    const int turns = GameController::TurnsAfterRewardVideo;
    const int coins = GameController::CoinsCount();
    board.handler->OnPointerUp(board.At({10, 10}));
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, turns + 1);
    EXPECT_EQ(GameController::CoinsCount(), coins + 3);
    // The coins are taken once, and so is the turn, however often the player taps.
    board.handler->OnPointerUp(board.At({10, 10}));
    // A different point on the screen: where the finger is lifted makes no difference to the
    // collection.
    board.handler->OnPointerUp(board.At({200, 300}));
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, turns + 1);
    EXPECT_EQ(GameController::CoinsCount(), coins + 3);
    // Switched off, releases do nothing.
    scene.environment->paidCoins = 0;
    UITouchHandler::Enabled = false;
    board.handler->OnPointerUp(board.At({10, 10}));
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, turns + 1);
}

TEST(UITouchHandler, AFingerOnTheFullScreenSurfaceDrivesTheCarItDragged) {
    PuzzleScene scene;
    EventSystem::Reset();
    // Connects the runner's input to the event system, so that runner.Drag reaches the handler by
    // way of the canvas. Reset comes first to start from a clean event system.
    scene.runner.app().SetInputDispatcher(&EventSystem::Dispatch);
    GameObject* eye = GameObject::Create("Camera");
    eye->tag("MainCamera");
    eye->transform().SetPositionAndRotation({15, 60, 15}, Math::Euler(90, 0, 0));
    const Camera* camera = eye->AddComponent<Camera>();
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* surface = RectTransform::Create("Board", &canvas->transform());
    surface->sizeDelta({750, 1670});
    // The handler shares its object with an Image sized to cover the screen, so a touch over any
    // car lands on it.
    surface->gameObject().AddComponent<Image>();
    surface->gameObject().AddComponent<UITouchHandler>();
    scene.Play(TwoCars(scene));
    scene.runner.AdvanceSeconds(UITouchHandler::kStartDelay + 0.1f);

    MovableController& car = scene.CarAt(1);
    const Vector3 p = camera->WorldToScreenPoint(car.Position());
    const Vector2 from(p.x, p.y);
    // A car along z takes only the vertical part of the drag: down the screen is toward -z.
    scene.runner.Drag(from, from + Vector2(-30, -80));
    // The travel is 30 px left and 80 px down. The 80 px along the car's axis pass the 50 px bound
    // by themselves.
    EXPECT_TRUE(car.isMoving);
    EXPECT_EQ(car.movementDirection, Vector3(0, 0, -1));
    EXPECT_FALSE(scene.CarAt(0).isMoving);
}
