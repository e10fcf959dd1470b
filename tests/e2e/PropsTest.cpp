// The props in the real game scene, by pointer events: a use bought by video from its offer and spent by a
// tap on the board, steps and time running out on the same frame, a video that never answers, removing the
// last parked cars, a replay giving the uses back, and an offer that opens while a car is still driving.

#include <algorithm>
#include <functional>
#include <string>

#include "E2eScene.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "level/Placement.h"
#include "platform/MiniManage.h"
#include "platform/NativeHost.h"
#include "platform/ScriptedHost.h"
#include "progression/DataManager.h"
#include "props/GameStatesUI.h"
#include "props/PropIndex.h"
#include "props/PropTargetHighlight.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "ui/UISubManager.h"

namespace {

// Three cars side by side, noses up, each free to leave: a long one (3 x 9), a 3 x 5 and a 3 x 6.
const std::string kLevel = e2e::LevelFile(13, 14, {{2, 1, 2, 0}, {0, 5, 2, 0}, {1, 9, 2, 0}});

// The state in which a test may act on the board. The count of three ties it to kLevel: it does
// not hold while a car is missing, so it also serves to wait for a replacement car or a replayed
// level.
bool Playable() {
    return LevelController::CurrentLevel && UITouchHandler::Enabled && GameController::isActiveTimeCountDown &&
           LevelObjectsSpawner::MovablesCount() == 3 &&
           std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) { return car->isActive; });
}

bool Reported(const std::string& name) {
    // rfind from position 0 can match only at the start, so this is a prefix test: an event whose
    // name goes on after the given text counts too.
    return std::any_of(MiniManage::reported.begin(), MiniManage::reported.end(),
                       [&](const AnalyticsEvent& e) { return e.name.rfind(name, 0) == 0; });
}

// Brings the scene to a playable board holding only kLevel, then offers the taps the tests are
// made of. The order matters: the level file is written before the scene is built on its folder,
// and the main level starts only once the start stage is active.
struct PropsRun {
    explicit PropsRun(std::shared_ptr<NativeHost> host = std::make_shared<ScriptedHost>(true)) {
        folder.WriteOnlyLevel("props.json", kLevel);
        scene = std::make_unique<e2e::GameSceneRun>(folder.path(), std::move(host));
        // EXPECT is used here because gtest's ASSERT macros return from the function, which a
        // constructor does not allow. A failed start is recorded and the constructor carries on.
        EXPECT_TRUE(scene->built);
        EXPECT_TRUE(
            scene->AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
        GameController::StartGame_MainType();
        EXPECT_TRUE(scene->AdvanceUntil(Playable, 10.0f));
        scene->runner.AdvanceSeconds(UITouchHandler::kStartDelay);  // drags are taken after the start delay
        hud = GameStatesUI::Instance();
    }

    // Corners 0 and 2 are opposite, so their mean is the middle. A missing widget fails the test
    // but still yields a default point, so the caller does not dereference null.
    static Vector2 Centre(GameObject* widget) {
        EXPECT_NE(widget, nullptr);
        if (!widget) return {};
        const auto corners = widget->GetComponent<RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Props are counted from 0 but their widget groups from 1: prop 4 is looked up in "Prop5_S".
    // Gives null when there is no such group.
    GameObject* PropButton(int prop) const {
        UISubManager* group = hud->GetUISubManager("Prop" + std::to_string(prop + 1) + "_S");
        return group ? group->GetWidgetObject(hud->PropButton) : nullptr;
    }
    // A button that is not found reads as disabled, the same as a grey one.
    bool PropButtonEnabled(int prop) const {
        GameObject* button = PropButton(prop);
        return button && button->GetComponent<Button>()->enabled();
    }
    // The "(none)" fallback keeps a missing group or text apart from a label that is merely empty.
    std::string PropLabel(int prop, const std::string& widget) const {
        UISubManager* group = hud->GetUISubManager("Prop" + std::to_string(prop + 1) + "_S");
        return group ? group->GetText(widget).value_or("(none)") : "(none)";
    }

    void Tap(GameObject* widget) { scene->runner.Tap(Centre(widget)); }
    // An offer's frame slides in (0.5 s) before its buttons are worth pressing.
    void OpenOffer(int prop) {
        Tap(PropButton(prop));
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(hud->IsOfferOpen(prop));
        scene->runner.AdvanceSeconds(0.6f);
    }
    // Taps the offer's video button. What follows depends on the host: one that answers grants the
    // use and closes the offer within the wait, while one with answersVideos off leaves the offer
    // open.
    void Watch(int prop) {
        Tap(hud->GetWidgetObject(hud->GetButton[static_cast<std::size_t>(prop)]));
        scene->runner.AdvanceSeconds(0.6f);  // the frame fades out and the mask goes
    }
    void Decline(int prop) {
        Tap(hud->GetWidgetObject(hud->NotGetButton[static_cast<std::size_t>(prop)]));
        scene->runner.AdvanceSeconds(0.6f);
    }
    void TapCar(const MovableController& car) { scene->runner.Tap(e2e::GameSceneRun::ScreenOf(car)); }

    // Declared before the scene so that it is destroyed after it: members go in reverse order, and
    // the scene was built on this folder's path.
    e2e::ContentFolder folder;
    std::unique_ptr<e2e::GameSceneRun> scene;
    GameStatesUI* hud = nullptr;
};

}  // namespace

TEST(Props, AShortenBoughtByVideoWaitsForATapOnALongCarAndPutsAShorterCarOnItsCells) {
    PropsRun run;
    ASSERT_NE(run.hud, nullptr);
    MovableController& longCar = *LevelObjectsSpawner::GetCar(0);
    MovableController& shortCar = *LevelObjectsSpawner::GetCar(1);
    // Copied before the prop is spent, because the long car is replaced and its old position is
    // needed for the cell comparison at the end.
    const Vector3 longAt = longCar.Position();
    // The button counts uses left while the offer counts uses taken, so the same untouched prop
    // reads "5" here and "0/5" in the offer.
    EXPECT_EQ(run.PropLabel(PropIndex::kShortenCar, run.hud->PropUsesText), "5");
    EXPECT_EQ(run.PropLabel(PropIndex::kShortenCar, run.hud->PropAmountText), "缩短1辆");

    run.OpenOffer(PropIndex::kShortenCar);
    EXPECT_FALSE(GameController::isActiveTimeCountDown) << "the offer pauses the countdown";
    EXPECT_TRUE(run.hud->GetWidgetObject(run.hud->Mask[PropIndex::kShortenCar])->activeSelf())
        << "and covers the board";
    EXPECT_TRUE(Reported("PropPanel_id4"));
    EXPECT_EQ(run.hud->GetText(run.hud->AmountText[PropIndex::kShortenCar]).value_or(""),
              "指定<color='#0062ff'>1</color>辆长车辆缩短");
    EXPECT_EQ(run.hud->GetText(run.hud->UsesText[PropIndex::kShortenCar]).value_or(""), "已使用次数0/5");

    run.Watch(PropIndex::kShortenCar);
    EXPECT_FALSE(run.hud->IsOfferOpen(PropIndex::kShortenCar));
    EXPECT_TRUE(Reported("GetProp_id4_Start"));
    EXPECT_TRUE(Reported("GetProp_id4_Success"));
    // The video only arms the use. Board and countdown are released at once so that the player can
    // pick a car.
    EXPECT_EQ(GameController::IsReduceCar, 1);
    EXPECT_TRUE(GameController::isActiveTimeCountDown);
    EXPECT_TRUE(UITouchHandler::Enabled);
    EXPECT_FALSE(run.PropButtonEnabled(PropIndex::kShortenCar)) << "grey while the use waits for its tap";
    // The use is counted when it is bought, not when it is spent: 5 - 1 = 4 already, with the tap
    // on a car still to come.
    EXPECT_EQ(run.PropLabel(PropIndex::kShortenCar, run.hud->PropUsesText), "4");
    EXPECT_TRUE(PropTargetHighlight::IsTarget(longCar));
    EXPECT_FALSE(PropTargetHighlight::IsTarget(shortCar)) << "only long cars are lit for shorten";

    // A tap on a short car is refused with a line and does not waste the use.
    {
        // The capture lives in its own block so that it covers just this tap.
        LogCapture log;
        run.TapCar(shortCar);
        EXPECT_TRUE(log.ContainsFragment("缩短道具只能用在长车上"));
    }
    // The refused tap must change neither side: the use stays armed and the short car stays
    // parked.
    EXPECT_EQ(GameController::IsReduceCar, 1);
    EXPECT_EQ(shortCar.finishSnap.stage, FinishStage::WAITING);

    run.TapCar(longCar);
    EXPECT_EQ(GameController::IsReduceCar, 0);
    // Playable asks for three active cars, so it holds again only when the replacement has taken
    // the long car's place in the count.
    ASSERT_TRUE(run.scene->AdvanceUntil(Playable, 2.0f));
    // The replacement is read from the end of the list, not from the long car's old index.
    const MovableController& replacement = *LevelObjectsSpawner::movables.back();
    EXPECT_EQ(replacement.Data.element->Size(), Vector2(3, 6));
    const Vector2 lot(13, 14);
    const auto was = BodyCells(longAt, 0.0f, {3, 9}, lot);
    const auto now = BodyCells(replacement.Position(), 0.0f, {3, 6}, lot);
    ASSERT_TRUE(was && now) << "both on whole cells";
    // The new body must lie inside the old one, in the same column. With 9 rows before and 6 now,
    // its first row may be anything from the old first row to 3 beyond it.
    EXPECT_TRUE(was->col == now->col && now->row >= was->row && now->row + now->rows <= was->row + was->rows);
    EXPECT_FALSE(LevelObjectsSpawner::CheckExsitLongCar());
    EXPECT_FALSE(run.PropButtonEnabled(PropIndex::kShortenCar)) << "no long car is left to shorten";
    EXPECT_FALSE(PropTargetHighlight::IsTarget(replacement));
}

TEST(Props, StepsAndTimeRunningOutOnTheSameFrameOpenBothOffersAndTheCountdownWaitsForBoth) {
    PropsRun run;
    // Both setters run with no frame advanced between them, which is what puts the two offers on
    // the same frame.
    GameController::CurStepRemain(0);
    GameController::CurTimeCountDown(0.0f);
    EXPECT_TRUE(run.hud->IsShowAddStep());
    EXPECT_TRUE(run.hud->IsShowAddTimeCountDown());
    EXPECT_FALSE(UITouchHandler::Enabled);
    run.scene->runner.AdvanceSeconds(0.6f);

    // Three cars parked: the default entries give 90 s and 10 steps. The time offer lies on top.
    run.Watch(PropIndex::kAddTime);
    EXPECT_FALSE(run.hud->IsShowAddTimeCountDown());
    // The tight tolerance also shows that the countdown stood still: had it run through the 0.6 s
    // that Watch waits, about 89.4 would be left.
    EXPECT_NEAR(GameController::curTimeCountDown, 90.0f, 0.01f);
    EXPECT_TRUE(run.hud->IsShowAddStep());
    EXPECT_FALSE(GameController::isActiveTimeCountDown) << "the steps offer is still open";
    EXPECT_FALSE(UITouchHandler::Enabled);

    run.Watch(PropIndex::kAddSteps);
    EXPECT_FALSE(run.hud->IsShowAddStep());
    EXPECT_EQ(GameController::curStepRemain, 10);
    // Only closing the second offer gives back the countdown and the touches; the first one
    // closing was not enough.
    EXPECT_TRUE(GameController::isActiveTimeCountDown);
    EXPECT_TRUE(UITouchHandler::Enabled);
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kAddSteps].CurUseTimes, 1);
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kAddTime].CurUseTimes, 1);
}

TEST(Props, AVideoThatNeverAnswersLeavesNothingArmedAndDecliningGivesTheBoardBack) {
    // A host that takes every request and answers only when the test says so.
    auto host = std::make_shared<ScriptedHost>(true);
    // Set before the scene starts. The test keeps its own pointer to the host so that it can still
    // count the requests after the run has taken its copy.
    host->answersVideos = false;
    PropsRun run(host);
    run.OpenOffer(PropIndex::kHyalineCar);
    run.Watch(PropIndex::kHyalineCar);
    EXPECT_TRUE(run.hud->IsOfferOpen(PropIndex::kHyalineCar)) << "an unanswered video leaves the offer open";
    EXPECT_EQ(GameController::IsHyaline, 0);
    // Exactly one request reached the host, so the offer is open for want of an answer and not
    // because the tap missed.
    ASSERT_EQ(host->CountOf("showRewardedVideoAd_Host"), 1);

    run.Decline(PropIndex::kHyalineCar);
    EXPECT_FALSE(run.hud->IsOfferOpen(PropIndex::kHyalineCar));
    EXPECT_TRUE(GameController::isActiveTimeCountDown);
    EXPECT_TRUE(UITouchHandler::Enabled);
    EXPECT_FALSE(run.hud->GetWidgetObject(run.hud->Mask[PropIndex::kHyalineCar])->activeSelf());

    // The video answering after all buys nothing: its offer is closed.
    NativeHost::SendCallback("Callback_RewardAd");
    // One frame gives the late answer a chance to take effect before the use is checked.
    run.scene->runner.AdvanceFrames(1);
    EXPECT_EQ(GameController::IsHyaline, 0);
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kHyalineCar].CurUseTimes, 0);

    // And the board takes a move again.
    MovableController& car = *LevelObjectsSpawner::GetCar(1);
    // The car's nose points up the screen, which is +z here, so the drag sends it straight out of
    // the lot.
    run.scene->DragCar(car, {0, 0, 1});
    EXPECT_TRUE(run.scene->AdvanceUntil([&] { return car.IsFinishing; }, 3.0f));
}

TEST(Props, RemovingTheLastParkedCarsWinsTheLevelOnce) {
    PropsRun run;
    MiniManage::isHaveAD = false;  // a video counts as watched and the prop removes 20 cars
    // Opened before the offer so that it holds every line from the purchase to the end of the
    // level; the wins are counted from it.
    LogCapture log;
    run.OpenOffer(PropIndex::kRemoveCar);
    EXPECT_EQ(run.hud->GetText(run.hud->AmountText[PropIndex::kRemoveCar]).value_or(""),
              "随机移除<color='#0062ff'>20</color>辆车");
    run.Watch(PropIndex::kRemoveCar);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "计算次数过多 强行停止"));
    ASSERT_TRUE(run.scene->AdvanceUntil([] { return LevelController::isFinish; }, 3.0f));
    // The level is already finished here. The extra time lets a second win, if one were triggered,
    // reach the log before the count.
    run.scene->runner.AdvanceSeconds(2.0f);
    int wins = 0;
    // This line in the log stands for one win, and the match is on the whole text.
    for (const LogEntry& e : log.entries()) wins += e.text == "开始隐藏障碍物" ? 1 : 0;
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(log.ContainsFragment("the level is already won"));
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kRemoveCar].CurUseTimes, 0) << "without ads no use is counted";
}

TEST(Props, AReplayOfTheLevelGivesEveryUseBack) {
    PropsRun run;
    run.OpenOffer(PropIndex::kRemoveCar);
    run.Watch(PropIndex::kRemoveCar);
    // The removal takes some frames, so the test waits for 3 - 1 = 2 cars before reading the
    // counters.
    ASSERT_TRUE(run.scene->AdvanceUntil([] { return LevelObjectsSpawner::MovablesCount() == 2; }, 2.0f));
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kRemoveCar].CurUseTimes, 1);
    EXPECT_EQ(run.PropLabel(PropIndex::kRemoveCar, run.hud->PropUsesText), "4");

    GameController::ReplayLevel();
    // With two cars left, this cannot hold until the replay has put all three back, so the checks
    // below see the new round.
    ASSERT_TRUE(run.scene->AdvanceUntil(Playable, 10.0f));
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kRemoveCar].CurUseTimes, 0);
    EXPECT_EQ(run.PropLabel(PropIndex::kRemoveCar, run.hud->PropUsesText), "5");
    EXPECT_TRUE(run.PropButtonEnabled(PropIndex::kRemoveCar));
}

TEST(Props, TheStepsOfferOpensWhileTheLastMovedCarStillDrivesAndTheCarLeaves) {
    PropsRun run;
    // Writes the field itself, leaving one step for the drag below to use up.
    GameController::curStepRemain = 1;
    MovableController& car = *LevelObjectsSpawner::GetCar(1);
    run.scene->DragCar(car, {0, 0, 1});
    // Checked straight after the drag with no further frames, while the car is still on its way.
    EXPECT_TRUE(run.hud->IsShowAddStep());
    EXPECT_TRUE(car.isMoving) << "the offer does not stop a car already driving";
    EXPECT_FALSE(UITouchHandler::Enabled);
    ASSERT_TRUE(run.scene->AdvanceUntil([&] { return car.IsFinishing; }, 3.0f));
    run.Watch(PropIndex::kAddSteps);
    // Asks only for more than zero: a car has left by now, so the 10 steps given with three cars
    // parked need not apply.
    EXPECT_GT(GameController::curStepRemain, 0);
    EXPECT_TRUE(UITouchHandler::Enabled);
    // Two cars are still parked, so the one that left does not end the level.
    EXPECT_FALSE(LevelController::isFinish);
}
