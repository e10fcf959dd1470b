// The drag-car tutorial on main level 0 as a new player meets it: only the bright car answers, the hand shows
// the drag, the tutorial ends when that car has left, and it never comes back once finished, neither after a
// replay nor after the game is closed and started again — but it does after quitting half way.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "E2eScene.h"
#include "PlayerRun.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "layouts/ScreenPoint.h"
#include "progression/StrengthUI.h"
#include "progression/TutorialManager.h"
#include "progression/TutorialUI.h"
#include "props/GameStatesUI.h"
#include "props/PropIndex.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "screens/UIController.h"
#include "ui/UISubManager.h"

namespace {

MovableController* Bright() { return TutorialManager::Instance()->TutorialCar(); }
bool HandShown() { return TutorialUI::Instance()->IsShowDragCarTutorial(); }

class DragCarTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::DeleteAll();
        ASSERT_TRUE(game.built);
        ASSERT_TRUE(
            game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
        game.runner.AdvanceSeconds(UITouchHandler::kStartDelay);
        ASSERT_NE(TutorialManager::GetTutorialData(0), nullptr) << "the player data has loaded";
        // The scene was built before the preferences were wiped, so the flag in the data already
        // loaded has to be cleared as well.
        TutorialManager::GetTutorialData(0)->isFinish = false;
    }

    // Main level 0 from the home screen, until its cars take input.
    void PlayLevelZero() {
        // Filled on every call, so the start does not depend on what an earlier play in the same
        // test left over.
        StrengthUI::Instance()->curStrength = StrengthUI::Instance()->maxStrength;
        // Corners 0 and 2 lie diagonally opposite, so their mean is the button's centre: (100,
        // 200) and (300, 260) give (200, 230).
        const auto corners =
            UIController::GameUI()->mainPlayButton->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
        game.runner.Tap(Vector2((corners[0] + corners[2]) * 0.5f));
        ASSERT_TRUE(game.AdvanceUntil(
            [] {
                // The count is tested before GetCar(0), so no car is asked for while the level is
                // still empty.
                return UITouchHandler::Enabled && LevelObjectsSpawner::MovablesCount() > 0 &&
                       LevelObjectsSpawner::GetCar(0)->isActive;
            },
            10.0f));
        game.runner.AdvanceSeconds(1.0f);
    }

    static Vector3 Along(const MovableController& car, float sign) {
        return glm::normalize(car.ForwardPosition() - car.Position()) * sign;
    }

    // Main level 0 shows another variant each day; on this one the bright car's way out behind it is free too.
    // Made before the scene, which reads the day as it loads.
    FakeClock clock{e2e::OneOClockOnDay(20811)};  // 2026-12-24
    e2e::GameSceneRun game{e2e::ShippedContent()};
};

TEST_F(DragCarTutorial, OnlyTheBrightCarAnswersAndItsLeavingEndsItForGood) {
    PlayLevelZero();
    MovableController* bright = Bright();
    ASSERT_NE(bright, nullptr);
    EXPECT_TRUE(HandShown());
    for (MovableController* car : LevelObjectsSpawner::movables) {
        if (car == bright) continue;
        const int steps = GameController::curStepRemain;
        const Vector3 from = car->Position();
        game.DragCar(*car, Along(*car, 1.0f));
        // Gives a wrongly accepted drag time to move the car; checked at once, the position would
        // match in either case.
        game.runner.AdvanceSeconds(0.5f);
        EXPECT_FALSE(car->IsInteractable);
        EXPECT_EQ(GameController::curStepRemain, steps) << "a frozen car takes no step";
        EXPECT_LT(glm::distance(car->Position(), from), 0.01f);
    }
    game.DragCar(*bright, Along(*bright, 1.0f));
    ASSERT_TRUE(game.AdvanceUntil([] { return Bright() == nullptr; }, 10.0f)) << "the car never left";
    EXPECT_FALSE(HandShown());
    // The default of 0 means a key that was never written fails here.
    EXPECT_EQ(Prefs::GetInt(DataManager::kDragCarTutorialKey, 0), 1);
    for (MovableController* car : LevelObjectsSpawner::movables) EXPECT_TRUE(car->IsInteractable);

    GameController::ReplayLevel();
    game.runner.AdvanceSeconds(3.0f);
    EXPECT_EQ(Bright(), nullptr) << "a replay shows no tutorial again";
    EXPECT_FALSE(HandShown());
}

// The props stay off while the tutorial runs, whatever the level start does after it: removing or making the
// bright car transparent would leave no car to drag. They come back when the tutorial ends.
TEST_F(DragCarTutorial, PropsStayOffUntilTheTutorialEnds) {
    PlayLevelZero();
    MovableController* bright = Bright();
    ASSERT_NE(bright, nullptr);
    GameStatesUI* hud = GameStatesUI::Instance();
    const auto tapProp = [&](int prop) {
        UISubManager* group = hud->GetUISubManager("Prop" + std::to_string(prop + 1) + "_S");
        GameObject* button = group ? group->GetWidgetObject(hud->PropButton) : nullptr;
        const auto point = ScreenPoint::CentreOf(button);
        if (point) game.runner.Tap(*point);
        game.runner.AdvanceSeconds(0.6f);
        return point.has_value();
    };
    for (const int prop : {PropIndex::kRemoveCar, PropIndex::kHyalineCar}) {
        SCOPED_TRACE("prop " + std::to_string(prop + 1));
        ASSERT_TRUE(tapProp(prop)) << "the prop row shows";
        EXPECT_FALSE(hud->IsOfferOpen(prop));
    }
    EXPECT_TRUE(bright->IsInteractable);

    game.DragCar(*bright, Along(*bright, 1.0f));
    ASSERT_TRUE(game.AdvanceUntil([] { return Bright() == nullptr; }, 10.0f));
    game.runner.AdvanceSeconds(0.5f);
    ASSERT_TRUE(tapProp(PropIndex::kRemoveCar));
    EXPECT_TRUE(hud->IsOfferOpen(PropIndex::kRemoveCar)) << "the props answer again";
}

// The bright car has a free way out behind it too (on the pinned day): leaving by that end ends the tutorial
// all the same.
TEST_F(DragCarTutorial, TheCarLeavingByItsOtherEndStillEndsIt) {
    PlayLevelZero();
    MovableController* bright = Bright();
    ASSERT_NE(bright, nullptr);
    game.DragCar(*bright, Along(*bright, -1.0f));
    EXPECT_TRUE(game.AdvanceUntil([] { return Bright() == nullptr; }, 10.0f));
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Prefs::GetInt(DataManager::kDragCarTutorialKey, 0), 1);
}

TEST_F(DragCarTutorial, QuittingHalfWayShowsItAgainNextTime) {
    PlayLevelZero();
    ASSERT_NE(Bright(), nullptr);
    GameController::ReturnMainInterface(true);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    EXPECT_FALSE(HandShown());
    // The key must still be unset, since the next start decides by it whether the tutorial is due.
    EXPECT_EQ(Prefs::GetInt(DataManager::kDragCarTutorialKey, 0), 0);
    game.runner.AdvanceSeconds(UITouchHandler::kStartDelay);
    PlayLevelZero();
    EXPECT_NE(Bright(), nullptr);
    EXPECT_TRUE(HandShown());
}

// Each run is a new start of the game on the same store on disk; the first is closed with the tutorial half
// done, the second finishes it, the third must not show it.
TEST(DragCarTutorialAcrossStarts, ClosedHalfWayItComesBackFinishedItNeverDoes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lotescape-tutorial-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto start = [&](e2e::PlayerRun& run) {
        Prefs::Open(folder);
        Prefs::SetInt(AgreementPnl::kAgreeKey, 1);
        run.Build();
        ASSERT_TRUE(run.ToLevel());
        run.runner.AdvanceSeconds(1.0f);
    };
    {
        e2e::PlayerRun run(false, true, false);
        start(run);
        ASSERT_NE(Bright(), nullptr);
        EXPECT_TRUE(HandShown());
        ASSERT_TRUE(Prefs::Save());  // what the game wrote so far is on disk when it is closed
    }
    {
        e2e::PlayerRun run(false, true, false);
        start(run);
        MovableController* bright = Bright();
        ASSERT_NE(bright, nullptr) << "closed half way: shown again";
        EXPECT_TRUE(HandShown());
        run.DragCar(*bright, glm::normalize(bright->ForwardPosition() - bright->Position()));
        ASSERT_TRUE(run.AdvanceUntil([] { return Bright() == nullptr; }, 10.0f));
        ASSERT_TRUE(Prefs::Save());
    }
    {
        e2e::PlayerRun run(false, true, false);
        start(run);
        EXPECT_EQ(Bright(), nullptr) << "finished before: never shown again";
        EXPECT_FALSE(HandShown());
    }
    Prefs::OpenMemory();
    std::filesystem::remove_all(folder);
}

}  // namespace
