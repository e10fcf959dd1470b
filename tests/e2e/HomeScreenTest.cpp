// The home screen's and the settings panel's buttons in the real game: the level label, the challenge and rank
// buttons, replay refused while a car drives, the skip button's video and its events, settings pausing the
// countdown, and the switches kept across a restart.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "PlayerRun.h"
#include "common/PrefKey.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "platform/MiniManage.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "screens/ChallengeUI.h"
#include "screens/GameUIController.h"
#include "screens/RankUI.h"
#include "screens/SettingUI.h"
#include "screens/SettingsPanelUI.h"
#include "screens/UIController.h"

namespace {

using e2e::PlayerRun;

// Counts the reported events that match in all three fields exactly. A count rather than a yes or
// no lets the tests tell one report from a repeated one.
int Reported(const std::string& eventName, const std::string& name, const std::string& type) {
    return static_cast<int>(std::count_if(
        MiniManage::reported.begin(), MiniManage::reported.end(),
        [&](const AnalyticsEvent& e) { return e.eventName == eventName && e.name == name && e.type == type; }));
}

}  // namespace

// Ids start at 0 while players count from 1, so id 0 has to read as 1. The second argument shows
// or hides the label.
TEST(GameUIController, LevelLabelShowsTheLevelIdPlusOneBetweenItsFixedParts) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    GameUIController* ui = UIController::GameUI();
    ASSERT_NE(ui, nullptr);
    ui->SetLevelText(0, true);
    EXPECT_EQ(ui->levelText->text(), "第   1   关");
    EXPECT_TRUE(ui->levelText->gameObject().activeSelf());
    ui->SetLevelText(0, false);
    EXPECT_FALSE(ui->levelText->gameObject().activeSelf());
}

// The panel opens, and nothing says the mode is not open yet.
TEST(GameUIController, TheChallengeAndRankButtonsOpenTheirPanels) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(run.Tap("ChallengeButton_N"));
    run.runner.AdvanceSeconds(0.6f);
    EXPECT_TRUE(ChallengeUI::Instance()->IsShowPanel());
    EXPECT_FALSE(e2e::ToastShows());
    // The challenge panel is closed and given time to go before the rank button is tapped, so that
    // it does not lie over that button.
    ChallengeUI::Instance()->ShowChallengePanelEvent(false);
    run.runner.AdvanceSeconds(0.6f);

    ASSERT_TRUE(run.Tap("RankButton_N"));
    run.runner.AdvanceSeconds(0.3f);
    EXPECT_TRUE(RankUI::Instance()->IsShowPanel());
    EXPECT_FALSE(e2e::ToastShows());
}

// The replay handler is called directly, right after a car has set off, so the call falls while
// the car is still driving.
TEST(GameUIController, ReplayWhileACarDrivesOnlyReportsTheTap) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    ASSERT_TRUE(run.DriveSomeCar()) << "no car drove inside the lot";
    // Read after the car has set off, so the step this move cost is already taken off.
    const int steps = GameController::curStepRemain;
    UIController::GameUI()->ReplayButton();
    EXPECT_EQ(Reported("button", "ReplayButton_lv1", "0"), 1);
    // A second passes so that a replay starting with some delay would show as well.
    run.runner.AdvanceSeconds(1.0f);
    // A replay would have put the steps back to the level's maximum.
    EXPECT_EQ(GameController::curStepRemain, steps);
    // Without this the check above could pass by chance: if the steps still stood at the maximum,
    // a replay would leave the same number.
    EXPECT_LT(steps, GameController::maxStepRemain);
}

TEST(GameUIController, SkipAnswersFromTheFirstMoveAndOncePerLevel) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    // The tap itself lands, but before the first move it must not produce an event.
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    EXPECT_EQ(Reported("button", "SkipLevelButton_lv1", "0"), 0);
    ASSERT_TRUE(run.DriveSomeCar());
    // The car gets time to finish its drive before the button is tried again.
    run.runner.AdvanceSeconds(2.0f);
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    // The second tap on the same level must add nothing, so the count below stays at 1.
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    EXPECT_EQ(Reported("button", "SkipLevelButton_lv1", "0"), 1);
}

TEST(GameUIController, SkipByVideoReportsTheStoredIdAndTheNumberShown) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    ASSERT_TRUE(run.DriveSomeCar());
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    // The two video events number the level differently: the start carries the stored id 0, the
    // success the shown number 1. Their types differ too, "1" and "2".
    EXPECT_EQ(Reported("video", "SkipLevelVideo_lv0_Start", "1"), 1);
    EXPECT_EQ(Reported("button", "SkipLevelButton_lv1", "0"), 1);
    EXPECT_EQ(Reported("video", "SkipLevelVideo_lv1_Success", "2"), 1);
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, 0);
    EXPECT_FALSE(GameController::isReturnActive);  // the skipped level is ending
}

TEST(GameUIController, ASkipVideoClosedEarlyGrantsNothing) {
    PlayerRun run;
    // Scripts the host's answer to a video as not watched to the end. It has to be set before the
    // skip button is tapped.
    run.host->videoAnswers = {false};
    ASSERT_TRUE(run.ToLevel());
    ASSERT_TRUE(run.DriveSomeCar());
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    // The start is reported even though the video is broken off; only the success event and the
    // skip itself are withheld.
    EXPECT_EQ(Reported("video", "SkipLevelVideo_lv0_Start", "1"), 1);
    EXPECT_EQ(Reported("video", "SkipLevelVideo_lv1_Success", "2"), 0);
    // After a granted skip this flag is false, so true here shows that the level goes on.
    EXPECT_TRUE(GameController::isReturnActive);
}

TEST(SettingUI, OpeningInALevelPausesTheCountdownAndCloseResumesItHalfASecondLater) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    ASSERT_TRUE(run.Tap("SettingButton_N"));
    EXPECT_FALSE(GameController::IsActiveTimeCountDown());
    EXPECT_FALSE(UITouchHandler::Enabled);
    const float left = GameController::CurTimeCountDown();
    run.runner.AdvanceSeconds(1.0f);
    // Exact equality is right for a float here, because a paused countdown must not take off even
    // a single frame.
    EXPECT_EQ(GameController::CurTimeCountDown(), left);
    ASSERT_TRUE(run.Tap("CloseSettingButton_N"));
    // The two waits enclose the half second: at 0.4 s the countdown must still stand, at 0.6 s it
    // must run.
    run.runner.AdvanceSeconds(0.4f);
    EXPECT_FALSE(GameController::IsActiveTimeCountDown());
    run.runner.AdvanceSeconds(0.2f);
    EXPECT_TRUE(GameController::IsActiveTimeCountDown());
    EXPECT_TRUE(UITouchHandler::Enabled);
}

TEST(SettingUI, OnTheHomeScreenItHidesTheLevelButtonsAndStartsNoCountdown) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(run.Tap("SettingButton_N"));
    // Find gives nothing for a hidden object, so a null result here means the button is not shown.
    EXPECT_FALSE(GameObject::Find("ExitGameButton_N"));
    EXPECT_FALSE(GameObject::Find("ReplayGameButton_N"));
    ASSERT_TRUE(run.Tap("CloseSettingButton_N"));
    // Longer than the half second after which closing the settings resumes a level's countdown, so
    // one wrongly started here would be noticed.
    run.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(GameController::IsActiveTimeCountDown());
}

TEST(SettingUI, TheSwitchesAreKeptAcrossARestart) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lotescape-settings-" + std::to_string(::getpid()));
    // A folder left behind by an earlier run with the same process id would bring old settings
    // along.
    std::filesystem::remove_all(folder);
    {
        PlayerRun run(false, true, false);
        // The prefs are opened before Build, so the scene starts with the settings of this folder.
        // The second run below keeps the same order.
        Prefs::Open(folder);
        Prefs::SetInt(AgreementPnl::kAgreeKey, 1);
        run.Build();
        ASSERT_TRUE(run.ToHome());
        ASSERT_TRUE(run.Tap("SettingButton_N"));
        run.runner.AdvanceSeconds(0.6f);
        ASSERT_TRUE(run.Tap("BGMSliderButton_N"));
        // Only music and vibration are switched. The sound effects stay untouched, so the second
        // run can show that each switch is stored on its own.
        ASSERT_TRUE(run.Tap("VibrateSliderButton_N"));
        EXPECT_EQ(AudioPlayer::musicVolume(), 0.0f);
        // The save has to succeed before this run ends, since the second one knows only what is in
        // the folder.
        ASSERT_TRUE(Prefs::Save());
    }
    PlayerRun again(false, true, false);
    Prefs::Open(folder);
    again.Build();
    ASSERT_TRUE(again.ToHome());
    EXPECT_FALSE(SettingUI::IsActiveBGM());
    EXPECT_TRUE(SettingUI::IsAcitveSoundEffect());
    EXPECT_FALSE(SettingUI::IsActiveVibrate());
    // The default of 1 means on, so a 0 can only come from a stored value.
    EXPECT_EQ(TypedPrefs::GetInt(PrefKey::Vibration, 1), 0);
    // The knob of a switch that is off stands at the left.
    ASSERT_TRUE(again.Tap("SettingButton_N"));
    auto* knob = GameObject::Find("VibrateSliderButton_N");
    // If the knob is not found, the zero vector stands in for its position instead of a null
    // pointer being dereferenced.
    EXPECT_EQ(knob ? knob->GetComponent<RectTransform>()->anchoredPosition() : Vector2(0), SettingUI::kKnobOff);
    std::filesystem::remove_all(folder);
}

TEST(SettingsPanel, TheStripOpensAndClosesOnTheHomeScreenIgnoringTapsWhileItMoves) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    // If this tap counted, it would close the strip again and MusicSwitch would not be found
    // below.
    ASSERT_TRUE(run.Tap("SettingsStripButton"));  // during the opening: ignored
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(GameObject::Find("MusicSwitch"));
    ASSERT_TRUE(run.Tap("MusicSwitch"));
    EXPECT_FALSE(SettingUI::IsActiveBGM());
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    // The switches stay findable until the closing movement is over, hence the wait before
    // looking.
    run.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(GameObject::Find("MusicSwitch"));
}

TEST(SettingsPanel, InsideALevelTheStripButtonShowsHomeAndAnOpenStripFoldsAway) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    SettingsPanelUI* look = SettingsPanelUI::Instance();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->settingButton->sprite(), look->settingSprite);
    // The strip is opened on purpose before the level starts, so that there is something to fold
    // away.
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(run.ToLevel());
    // The picture changes as soon as the level is reached, while the strip still needs the
    // following 0.6 s to fold.
    EXPECT_EQ(look->settingButton->sprite(), look->homeSprite);
    run.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(GameObject::Find("MusicSwitch"));
}

TEST(SettingsPanel, TheWayHomeStaysShutWhileASkippedLevelEnds) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    ASSERT_TRUE(run.DriveSomeCar());
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    ASSERT_FALSE(GameController::isReturnActive);
    // The tap reaches the button, but with isReturnActive false it must neither leave the game
    // stage nor report a return.
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    EXPECT_TRUE(GameController::isGameStage);
    EXPECT_EQ(Reported("button", "ReturnMainPanel_lv1", "0"), 0);
}
