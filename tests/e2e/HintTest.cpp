// The hint in the real game scene, by pointer events: the button buys a video, the car it shows glows with
// the arrow over it, dragging that car as shown takes it out and clears the hint; on a board with no
// solution (after a prop was used on it) the hint says so instead of pointing at a car.

#include <memory>
#include <string>

#include "E2eScene.h"
#include "PlayerRun.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "levelkit/Hint.h"
#include "platform/ScriptedHost.h"
#include "props/GameStatesUI.h"
#include "props/LevelHint.h"
#include "props/PropIndex.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/ParkedBoard.h"
#include "puzzle/UITouchHandler.h"
#include "ui/UISubManager.h"

namespace {

// Car 1 waits for car 0, which stands across its way (a bollard closes its other end); car 0 can leave only
// backward, car 2 either way.
const char* kSolvable = R"({
  "size": {"x": 13, "y": 16},
  "maxStepRemain": 20,
  "maxTimeCountDown": 300,
  "movableObjects": [
    {"element": 0, "position": {"x": 4, "y": 2}, "angle": 90},
    {"element": 0, "position": {"x": 1, "y": 5}, "angle": 0},
    {"element": 1, "position": {"x": 9, "y": 6}, "angle": 180}
  ],
  "obstacles": [{"element": 0, "position": {"x": 1, "y": 11}, "angle": 0}]
})";

// Car 0 stands between two bollards: no order lets it out. Car 1 is free.
const char* kWalledIn = R"({
  "size": {"x": 13, "y": 16},
  "maxStepRemain": 20,
  "maxTimeCountDown": 300,
  "movableObjects": [
    {"element": 0, "position": {"x": 1, "y": 4}, "angle": 0},
    {"element": 0, "position": {"x": 8, "y": 4}, "angle": 0}
  ],
  "obstacles": [
    {"element": 0, "position": {"x": 1, "y": 3}, "angle": 0},
    {"element": 0, "position": {"x": 1, "y": 9}, "angle": 0}
  ]
})";

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300, 260)
// give (200, 230). The result goes straight to Tap as a screen position. The widget must not be
// null and needs a RectTransform.
Vector2 Centre(GameObject* widget) {
    const auto corners = widget->GetComponent<RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Writes a content folder holding the one given level, builds the scene and runs it from the start
// stage until the level takes input. The constructor uses EXPECT_ because gtest's ASSERT_ macros
// return from the function and do not compile in a constructor, so a failed step does not stop the
// ones after it.
struct HintRun {
    explicit HintRun(const char* level) {
        folder.Write("levels/hint.json", level);
        folder.Write("levels/database.json", e2e::Database("hint.json"));
        scene = std::make_unique<e2e::GameSceneRun>(folder.path(), host);
        EXPECT_TRUE(scene->built);
        EXPECT_TRUE(
            scene->AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
        GameController::StartGame_MainType();
        EXPECT_TRUE(scene->AdvanceUntil(
            [] {
                return LevelController::CurrentLevel && UITouchHandler::Enabled &&
                       GameController::isActiveTimeCountDown;
            },
            10.0f));
        // The touch handler's start delay has to pass before the first tap, and the half second on
        // top leaves a margin.
        scene->runner.AdvanceSeconds(UITouchHandler::kStartDelay + 0.5f);
        hint = GameStatesUI::Instance()->gameObject().GetComponent<LevelHint>();
    }

    // The tap goes to the button's place on the screen, not to the button itself, so whatever lies
    // on top there receives it. The offer test below relies on that.
    void TapHint() {
        scene->runner.Tap(Centre(GameObject::Find("HintButton_N")));
        scene->runner.AdvanceSeconds(0.2f);
    }

    // Reads the board from the level as it stands now, not from the level file, so cars that have
    // left or changed count as they are. A board that cannot be read gives false.
    bool Solvable() const {
        const auto live = ReadParkedBoard(*LevelController::CurrentLevel);
        Solver solver;
        return live && Hints::Find(live->board, solver).solvable;
    }

    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(true);
    // Members are destroyed in reverse order, so the scene declared below goes first, while its
    // folder and host still exist.
    e2e::ContentFolder folder;
    std::unique_ptr<e2e::GameSceneRun> scene;
    LevelHint* hint = nullptr;
};

}  // namespace

// The level has three cars and each round takes one out, so three rounds empty it. Every round
// asks for a new hint, follows it and checks that it has cleared.
TEST(Hint, TheShownCarDraggedAsShownLeavesAndTheHintClears) {
    HintRun run(kSolvable);
    ASSERT_NE(run.hint, nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("move " + std::to_string(round));
        const int steps = GameController::curStepRemain;
        run.TapHint();
        MovableController* car = run.hint->HintedCar();
        ASSERT_NE(car, nullptr) << "the video was watched and a car is shown";
        // Car 1 is shut in only as long as car 0 stands across its way. In later rounds it may be
        // the right answer, so this holds for round 0 alone.
        if (round == 0) {
            EXPECT_NE(car, LevelObjectsSpawner::GetCar(1)) << "the waiting car is not a first move";
        }
        // The pointer is kept because the arrow's active flag is read again once the hint has
        // cleared.
        GameObject* arrow = GameObject::Find("HintArrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->activeSelf());
        const Vector3 over = arrow->transform().position() - car->Position();
        // Height is left out, since the arrow floats above the car. Offsets of 1 in x and 1 in z
        // add up to 2 and pass.
        EXPECT_LT(std::abs(over.x) + std::abs(over.z), 2.5f) << "the arrow stands over the car";
        // The direction has to be fetched before the drag, because the move clears the hint.
        run.scene->DragCar(*car, run.hint->HintedDirection());
        run.scene->runner.AdvanceSeconds(0.1f);
        EXPECT_EQ(GameController::curStepRemain, steps - 1);
        EXPECT_EQ(run.hint->HintedCar(), nullptr) << "the move clears the hint";
        EXPECT_FALSE(arrow->activeSelf());
        // The board is read and the next hint asked for only once no car is moving. Entries in
        // movables can be null and are skipped.
        ASSERT_TRUE(run.scene->AdvanceUntil(
            [] {
                for (const MovableController* c : LevelObjectsSpawner::movables)
                    if (c && InFlight(*c)) return false;
                return true;
            },
            5.0f));
        // Depending on how far the car has got, it is either still driving off or its object is
        // already inactive; both count as out.
        EXPECT_TRUE(car->IsFinishing || !car->gameObject().activeInHierarchy()) << "the hinted move took it out";
        // After the third round the lot is empty and no board is left to solve.
        if (round < 2) {
            EXPECT_TRUE(run.Solvable());
        }
    }
}

// Car 1 could leave, but car 0 is shut in by bollards at both ends, so making car 1 transparent
// does not make the level solvable.
TEST(Hint, OnABoardWithNoSolutionAfterAPropItSaysSoAndShowsNoCar) {
    HintRun run(kWalledIn);
    ASSERT_NE(run.hint, nullptr);
    // A prop used first: car 1 made transparent by the prop's video and a tap.
    GameStatesUI* hud = GameStatesUI::Instance();
    // Three taps use the prop: the first opens its offer, the second accepts it, and the third
    // picks car 1. The pauses let each stage settle before the next tap.
    run.scene->runner.Tap(Centre(hud->GetUISubManager("Prop5_S")->GetWidgetObject(hud->PropButton)));
    run.scene->runner.AdvanceSeconds(0.6f);
    run.scene->runner.Tap(Centre(hud->GetWidgetObject(hud->GetButton[PropIndex::kHyalineCar])));
    run.scene->runner.AdvanceSeconds(0.6f);
    run.scene->runner.Tap(e2e::GameSceneRun::ScreenOf(*LevelObjectsSpawner::GetCar(1)));
    run.scene->runner.AdvanceSeconds(0.2f);
    ASSERT_TRUE(LevelObjectsSpawner::GetCar(1)->isHyaline);

    run.TapHint();
    EXPECT_EQ(run.hint->HintedCar(), nullptr);
    EXPECT_TRUE(e2e::ToastShows(LevelHint::kNoSolution));
}

TEST(Hint, AnOpenOfferTakesTheTapMeantForTheHintButton) {
    HintRun run(kSolvable);
    GameStatesUI* hud = GameStatesUI::Instance();
    run.scene->runner.Tap(Centre(hud->GetUISubManager("Prop5_S")->GetWidgetObject(hud->PropButton)));
    run.scene->runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(hud->IsOfferOpen(PropIndex::kHyalineCar));
    // Counted once the offer is open, so only a video started by the tap on the hint button's
    // place could change the number.
    const int videos = run.host->CountOf("showRewardedVideoAd_Host");
    run.TapHint();
    EXPECT_EQ(run.host->CountOf("showRewardedVideoAd_Host"), videos) << "no video for a hint behind the offer";
    EXPECT_EQ(run.hint->HintedCar(), nullptr);
}
