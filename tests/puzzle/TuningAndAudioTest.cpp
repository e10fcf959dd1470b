/*
 * Checks the shipped tuning values against the limits the game relies on, the refusal of bad car
 * tuning, and when sound and vibration cues play. The tuning tests load JSON from under
 * LOTESCAPE_SOURCE_DIR or parse text directly. The audio tests build an Audio, which resets the
 * static players, then fire cues, advance the runner's clock and count the clips that were
 * recorded as played.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/PrefKey.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "level/CarTuning.h"
#include "level/LevelLoader.h"
#include "puzzle/GameAudioController.h"

TEST(CarTuning, TheShippedSpeedsStayInsideTheSnapBound) {
    const auto tuning = CarTuning::Load(std::string(LOTESCAPE_SOURCE_DIR) + "/content/tuning/cars.json");
    ASSERT_TRUE(tuning.has_value());
    // One fixed step must carry a car less than a third of a cell, the same bound for which Parse
    // refuses a speed of 20 below.
    EXPECT_LT(tuning->maxSpeed * Time::fixedDeltaTime(), 1.0f / 3.0f);
    EXPECT_GT(tuning->acceleration, 0.0f);
    // Brisk: full speed within a quarter of a second.
    EXPECT_LE(tuning->maxSpeed / tuning->acceleration, 0.25f);
}

TEST(CarTuning, BadFilesAreRefusedWithTheirFileAndFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each text holds a single fault, because the loop expects exactly one error. The last row is
    // well formed and is refused for its value alone.
    const Case cases[] = {
        {"{\"acceleration\": 75, ", "cars.json"},
        {"[1, 2]", "not a JSON object"},
        {"{\"maxSpeed\": 15}", "\"acceleration\" must be a number"},
        {"{\"acceleration\": 75, \"maxSpeed\": -3}", "\"maxSpeed\" must be a positive number"},
        {"{\"acceleration\": 75, \"maxSpeed\": \"fast\"}", "\"maxSpeed\" must be a number"},
        {"{\"acceleration\": 75, \"maxSpeed\": 20}", "third of a cell"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so errors from earlier rows are not counted.
        LogCapture logs;
        EXPECT_FALSE(CarTuning::Parse(c.text, "cars.json").has_value()) << c.text;
        EXPECT_EQ(logs.Count(LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(logs.ContainsFragment("cars.json: car tuning refused")) << c.text;
        EXPECT_TRUE(logs.ContainsFragment(c.fault)) << c.text;
    }
}

TEST(CarTuning, TheTiltPhasesReadAsAShortWobble) {
    const auto config = LevelLoader::LoadGameConfigurations(std::string(LOTESCAPE_SOURCE_DIR) +
                                                            "/content/tuning/game_configurations.json");
    ASSERT_TRUE(config.has_value());
    // Two phases are needed because entries 0 and 1 are read below; the assert ends the test
    // before a short list is indexed.
    ASSERT_GE(config->collisionData.size(), 2u);
    float total = 0.0f;
    for (const CollisionData& phase : config->collisionData) total += phase.duration;
    EXPECT_LT(total, 0.5f);
    EXPECT_EQ(config->collisionData.back().offset, 0.0f) << "it settles upright";
    // It swings both ways.
    EXPECT_LT(config->collisionData[0].offset * config->collisionData[1].offset, 0.0f);
}

namespace {

struct Audio {
    HeadlessRunner runner;
    Audio() {
        AudioPlayer::Reset();
        Vibration::Reset();
        GameAudioController::Reset();
        GameAudioController::Sounds();
    }
    int Played(const char* clip) const { return AudioPlayer::recorder()->CountPlayed(clip); }
};

}  // namespace

TEST(GameAudioController, SeriesCuesAreDroppedWithinSeventyMilliseconds) {
    Audio audio;
    for (int i = 0; i < 12; ++i) {
        GameAudioController::PlayBounceSpawnAudio(1.0f);
        GameAudioController::PlayFinalCoinCollect(0.75f);
        GameAudioController::VibrateShort();
        audio.runner.AdvanceFrames(1);  // 1/60 s apart: every fifth gets through
    }
    // Four frames are 66.7 ms, under the limit, and five are 83.3 ms, over it. The cues at i = 0,
    // 5 and 10 therefore play, which makes three.
    EXPECT_EQ(audio.Played("bounceSpawn"), 3);
    EXPECT_EQ(audio.Played("coin"), 3);
    EXPECT_EQ(Vibration::count(), 3);
    // Other kinds keep their own series.
    GameAudioController::PlayBounceHideAudio(1.0f);
    // The last bounceSpawn played only two frames earlier, so a limit shared between kinds would
    // have dropped this cue.
    EXPECT_EQ(audio.Played("bounceHide"), 1);
}

TEST(GameAudioController, SettingsSilenceSoundsAndVibration) {
    Audio audio;
    TypedPrefs::SetFloat(PrefKey::Volume, 0.0f);
    TypedPrefs::SetInt(PrefKey::Vibration, 0);
    GameAudioController::PlayObstacleHitAudio();
    GameAudioController::PlayWinAudio();
    GameAudioController::VibrateShort();
    // Longer than the tenth of a second that delayed cues wait, so one still pending would show up
    // in the counts.
    audio.runner.AdvanceSeconds(0.2f);
    EXPECT_EQ(audio.Played("obstacleHit"), 0);
    EXPECT_EQ(audio.Played("win"), 0);
    EXPECT_EQ(Vibration::count(), 0);
    TypedPrefs::SetFloat(PrefKey::Volume, 1.0f);
    GameAudioController::PlayObstacleHitAudio();
    // The count is 1 and not 2: the muted cue was dropped, not kept for later.
    EXPECT_EQ(audio.Played("obstacleHit"), 1);
}

TEST(GameAudioController, DelayedCuesFollowAfterATenthOfASecond) {
    Audio audio;
    GameAudioController::PlayHornShortAudio();
    GameAudioController::PlayLoseAudio();
    // Between them, the two calls play obstacleHit at once and leave hornShort and lose for later.
    EXPECT_EQ(audio.Played("obstacleHit"), 1);
    EXPECT_EQ(audio.Played("hornShort"), 0);
    audio.runner.AdvanceSeconds(0.05f);
    EXPECT_EQ(audio.Played("hornShort"), 0);
    // 0.15 s in total, past the 0.1 s delay that 0.05 s had not reached.
    audio.runner.AdvanceSeconds(0.1f);
    EXPECT_EQ(audio.Played("hornShort"), 1);
    EXPECT_EQ(audio.Played("lose"), 1);
}
