// The background music in the real game: the stored switch from the first frame, the home screen's and the
// level's pieces, silence on a result screen, and the dip under a video.

#include <string>

#include "PlayerRun.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "progression/LoseGameUI.h"
#include "screens/SettingUI.h"

namespace {

using e2e::PlayerRun;

std::string Playing() {
    const MusicTrackPtr& track = AudioPlayer::music();
    return track ? track->name : "";
}

}  // namespace

TEST(GameMusic, AStoredSwitchThatIsOffKeepsTheMusicSilentFromTheFirstFrame) {
    PlayerRun run(true, true, false);
    Prefs::SetInt(SettingUI::kMusicKey, 0);
    run.Build();
    run.runner.AdvanceFrames(1);
    EXPECT_EQ(AudioPlayer::musicVolume(), 0.0f);
    ASSERT_TRUE(run.ToHome());
    EXPECT_EQ(Playing(), "menuMusic");
    EXPECT_EQ(AudioPlayer::recorder()->musicGain(), 0.0f);
    // Turned on in the settings, the piece under way is heard.
    ASSERT_TRUE(run.Tap("SettingButton_N"));
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(run.Tap("BGMSliderButton_N"));
    EXPECT_EQ(AudioPlayer::recorder()->musicGain(), 1.0f);
}

TEST(GameMusic, EachScreenHasItsPieceAResultScreenNoneAndAVideoDipsIt) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    EXPECT_EQ(Playing(), "menuMusic");
    ASSERT_TRUE(run.ToLevel());
    run.runner.AdvanceFrames(ClipSynth::kMusicLayers);
    EXPECT_EQ(Playing(), "levelMusic");
    EXPECT_GE(AudioPlayer::music()->RepeatSeconds(), 60.0);

    // The skip button's video (it answers from the first move): ducked while it is up, back when the host
    // answers.
    run.host->answersVideos = false;
    ASSERT_TRUE(run.DriveSomeCar());
    ASSERT_TRUE(run.Tap("SkipButton_N"));
    run.runner.AdvanceFrames(1);
    ASSERT_EQ(run.host->CountOf("showRewardedVideoAd_Host"), 1);
    EXPECT_FLOAT_EQ(AudioPlayer::recorder()->musicGain(), AudioPlayer::kDuckedGain);
    NativeHost::SendCallback("Callback_RewardAdClosed");
    run.runner.AdvanceFrames(2);
    EXPECT_FLOAT_EQ(AudioPlayer::recorder()->musicGain(), 1.0f);

    LoseGameUI::Instance()->ShowLosePanelEvent(true);
    run.runner.AdvanceFrames(1);
    EXPECT_EQ(Playing(), "") << "the lose jingle plays alone";
}
