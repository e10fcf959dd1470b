// The player away from the game (window or page without the focus, page hidden): the level's countdown and
// the audio hold, and go on on return.

#include "PlayerRun.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/AppFocus.h"
#include "flow/GameController.h"

using e2e::PlayerRun;

TEST(AbsencePause, AwayFromTheGameTheCountdownAndTheAudioHoldAndGoOnOnReturn) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    run.runner.AdvanceSeconds(1.0f);
    AppFocus::Report(false);  // what the window and the page report when the focus goes
    const float left = GameController::CurTimeCountDown();
    run.runner.AdvanceSeconds(3.0f);
    EXPECT_EQ(GameController::CurTimeCountDown(), left);
    EXPECT_TRUE(AudioPlayer::recorder()->paused());
    AppFocus::Report(true);
    EXPECT_FALSE(AudioPlayer::recorder()->paused());
    run.runner.AdvanceSeconds(2.0f);
    EXPECT_LT(GameController::CurTimeCountDown(), left - 1.0f);

    // Settings opened first: the countdown they hold stays held after a return.
    ASSERT_TRUE(run.Tap("SettingButton_N"));
    run.runner.AdvanceSeconds(0.6f);
    AppFocus::Report(false);
    AppFocus::Report(true);
    EXPECT_FALSE(GameController::IsActiveTimeCountDown());
}
