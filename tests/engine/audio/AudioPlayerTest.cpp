/*
 * Checks sound, music and vibration without needing an audio device. The fixture opens AudioPlayer
 * on the null output, whose recorder notes each sound it is asked for and can mix a stretch of
 * time into samples, so tests compare both the requests and the resulting loudness. Time moves
 * only when a test advances the HeadlessRunner, and voices end by that clock. The VoicePool tests
 * go without player and runner: they pass start times and busy flags by hand, which makes the
 * choice of voice and the headroom sums exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// A steady 440 Hz tone.
AudioClipPtr Sine(std::string name, double seconds, double amplitude = 0.25) {
    // The cast drops a fraction of a sample, so a clip is never longer than asked.
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / AudioClip::kSampleRate));
    return std::make_shared<AudioClip>(std::move(name), std::move(s));
}

// The largest distance from zero, whichever the sign; an empty buffer gives 0.
float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

// AudioPlayer is static, so settings and voices would leak from one test to the next without the
// Reset on both sides. `record` is the recorder of the output opened here; a test that opens
// another output has to ask AudioPlayer::recorder() again.
class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest() {
        AudioPlayer::Reset();
        AudioPlayer::Open(AudioOutput::Null);
        record = AudioPlayer::recorder();
    }
    ~AudioPlayerTest() override { AudioPlayer::Reset(); }

    // Unscaled time, the timeline on which the tests place their Mix windows.
    double Now() const { return Time::unscaledTimeAsDouble(); }

    HeadlessRunner runner;
    NullAudioBackend* record = nullptr;
};

TEST_F(AudioPlayerTest, RecordsEachSoundWithItsVolumePitchAndGain) {
    struct Case {
        float volume, pitch, soundVolume;
        float wantVolume, wantPitch, wantGain;
    };
    // The gain is the clamped volume times the sound volume: 0.8 at 0.5 gives 0.4, and 2.0 is cut
    // to 1.0 first. Pitch is held between 0.25 and 4, so 0.1 becomes 0.25 and 100 becomes 4, while
    // NaN and a negative pitch fall back to 1.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {0.5f, 0.75f, 1.0f, 0.5f, 0.75f, 0.5f},
        {0.8f, 1.25f, 0.5f, 0.8f, 1.25f, 0.4f}, {2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {0.5f, 100.0f, 1.0f, 0.5f, 4.0f, 0.5f}, {0.5f, NAN, 1.0f, 0.5f, 1.0f, 0.5f},
        {0.5f, -1.0f, 1.0f, 0.5f, 1.0f, 0.5f},  {0.5f, 0.1f, 1.0f, 0.5f, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        // Without this, front() below would still be the first case's sound.
        record->ClearPlayed();
        AudioPlayer::soundVolume(c.soundVolume);
        AudioPlayer::Play(Sine("tone", 0.01), c.volume, c.pitch);
        ASSERT_EQ(record->played().size(), 1u);
        const PlayedSound& p = record->played().front();
        EXPECT_EQ(p.clip, "tone");
        EXPECT_FLOAT_EQ(p.volume, c.wantVolume);
        EXPECT_FLOAT_EQ(p.pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(p.gain, c.wantGain);
        EXPECT_FALSE(p.music);
        runner.AdvanceFrames(1);
    }
}

TEST_F(AudioPlayerTest, SoundsThatWouldBeSilentAreNotStarted) {
    // The same clip is used for the refused calls and for the last one, which does play, so the
    // refusals come from volume and mute and not from the clip.
    const AudioClipPtr tone = Sine("tone", 0.5);
    AudioPlayer::Play(tone, 0.0f);
    AudioPlayer::Play(tone, NAN);
    AudioPlayer::soundVolume(0.0f);
    AudioPlayer::Play(tone);
    AudioPlayer::soundVolume(1.0f);
    AudioPlayer::soundMuted(true);
    AudioPlayer::Play(tone);
    EXPECT_TRUE(record->played().empty());
    EXPECT_EQ(AudioPlayer::playingVoices(), 0);
    AudioPlayer::soundMuted(false);
    AudioPlayer::Play(tone);
    EXPECT_EQ(record->CountPlayed("tone"), 1);
}

TEST_F(AudioPlayerTest, VolumeAndMuteReachSoundsAlreadyPlaying) {
    const double start = Now();
    // At amplitude 1 the mixed peak is the gain itself. Two seconds outlast the 0.75 s the test
    // runs, so the voice is still there at the end.
    AudioPlayer::Play(Sine("long", 2.0, 1.0));
    runner.AdvanceSeconds(0.25f);
    AudioPlayer::soundVolume(0.5f);
    runner.AdvanceSeconds(0.25f);
    AudioPlayer::soundMuted(true);
    runner.AdvanceSeconds(0.25f);
    // The changes fall at 0.25 s and 0.5 s; each window stays about 0.05 s clear of them, so it
    // holds one gain only.
    EXPECT_NEAR(Peak(record->Mix(start, start + 0.2)), 1.0f, 1e-3f);
    EXPECT_NEAR(Peak(record->Mix(start + 0.3, start + 0.45)), 0.5f, 1e-3f);
    EXPECT_EQ(Peak(record->Mix(start + 0.55, start + 0.7)), 0.0f);
    EXPECT_EQ(AudioPlayer::playingVoices(), 1) << "muted, not stopped";
}

MusicTrackPtr Track(const char* name) {
    // The layers differ in length, 1.0 s and 1.5 s, so they do not reach their ends together.
    return std::make_shared<MusicTrack>(MusicTrack{name, {Sine("bed", 1.0), Sine("tune", 1.5)}});
}

TEST_F(AudioPlayerTest, MusicLoopsAtTheMusicVolumeAndKeepsRunningWhileMutedOrDucked) {
    const MusicTrackPtr music = Track("music"), other = Track("other");
    AudioPlayer::musicVolume(0.3f);
    AudioPlayer::PlayMusic(music);
    AudioPlayer::PlayMusic(music);  // already playing: not restarted
    ASSERT_EQ(record->played().size(), 1u);
    EXPECT_TRUE(record->played().front().music);
    EXPECT_FLOAT_EQ(record->musicGain(), 0.3f);

    AudioPlayer::musicMuted(true);
    // Muting sets only the gain to zero; the track stays in place, so unmuting brings back 0.3
    // with no new PlayMusic.
    EXPECT_EQ(record->musicGain(), 0.0f);
    EXPECT_EQ(record->music(), music);
    AudioPlayer::musicMuted(false);
    EXPECT_FLOAT_EQ(record->musicGain(), 0.3f);
    // The volume is cut to 1, which lets the ducked gain below be compared with kDuckedGain
    // directly.
    AudioPlayer::musicVolume(7.0f);
    EXPECT_FLOAT_EQ(record->musicGain(), 1.0f);
    AudioPlayer::musicDucked(true);
    EXPECT_FLOAT_EQ(record->musicGain(), AudioPlayer::kDuckedGain);
    AudioPlayer::musicDucked(false);
    EXPECT_FLOAT_EQ(record->musicGain(), 1.0f);

    AudioPlayer::PlayMusic(other);
    EXPECT_EQ(record->music(), other);
    AudioPlayer::StopMusic();
    EXPECT_EQ(record->music(), nullptr);
    EXPECT_EQ(AudioPlayer::music(), nullptr);
    EXPECT_EQ(AudioPlayer::playingVoices(), 0) << "music has a voice of its own";
}

TEST_F(AudioPlayerTest, APauseHoldsTheOutputAndStartsNoSoundUntilItEnds) {
    AudioPlayer::PlayMusic(Track("music"));
    AudioPlayer::paused(true);
    EXPECT_TRUE(record->paused());
    AudioPlayer::Play(Sine("tone", 0.2));
    EXPECT_EQ(record->CountPlayed("tone"), 0) << "nobody is there to hear it";
    AudioPlayer::Open(AudioOutput::Null);
    EXPECT_TRUE(AudioPlayer::recorder()->paused()) << "a new output starts paused too";
    AudioPlayer::paused(false);
    EXPECT_FALSE(AudioPlayer::recorder()->paused());
    AudioPlayer::Play(Sine("tone", 0.2));
    // One, not two: the sound asked for during the pause was dropped, not kept for later.
    EXPECT_EQ(AudioPlayer::recorder()->CountPlayed("tone"), 1);
}

TEST_F(AudioPlayerTest, VoicesEndWhenTheirClipHasPlayedAtItsPitch) {
    AudioPlayer::Play(Sine("a", 0.1), 1.0f, 1.0f);
    AudioPlayer::Play(Sine("b", 0.1), 1.0f, 0.5f);  // half speed: twice as long
    EXPECT_EQ(AudioPlayer::playingVoices(), 2);
    // At 0.12 s clip a (0.1 s) is over and b (0.1 / 0.5 = 0.2 s) is not; at 0.22 s both are.
    runner.AdvanceSeconds(0.12f);
    EXPECT_EQ(AudioPlayer::playingVoices(), 1);
    runner.AdvanceSeconds(0.1f);
    EXPECT_EQ(AudioPlayer::playingVoices(), 0);
}

TEST_F(AudioPlayerTest, AHundredCoinsAtOnceArePlayedAsOne) {
    const AudioClipPtr coin = ClipSynth::Coin();
    const double start = Now();
    // No frame passes between the calls, so the first starts a voice and the other 99 merge into
    // it. The volumes climb from 0.5 to 0.5 + 99 * 0.005 = 0.995, the peak expected below.
    for (int i = 0; i < 100; ++i) AudioPlayer::Play(coin, 0.5f + i * 0.005f);
    EXPECT_EQ(AudioPlayer::playingVoices(), 1);
    EXPECT_EQ(record->CountPlayed("coin"), 100);
    EXPECT_EQ(std::count_if(record->played().begin(), record->played().end(), [](auto& p) { return p.merged; }),
              99);
    // At the loudest of the requests, and no louder.
    EXPECT_NEAR(Peak(record->Mix(start, start + 1.0)), 0.995f * Peak(coin->samples()), 1e-3f);
}

TEST_F(AudioPlayerTest, ARainOfCoinsNeitherClipsNorTakesEveryVoice) {
    const AudioClipPtr coin = ClipSynth::Coin();
    const AudioClipPtr horn = ClipSynth::HornShort();
    const double start = Now();
    int mostCoinVoices = 0;
    // A coin every frame, rising in pitch, as fast as the game could ever ask; a horn now and then.
    for (int i = 0; i < 60; ++i) {
        AudioPlayer::Play(coin, 1.0f, 0.75f + 0.5f * i / 60.0f);
        if (i % 20 == 0) AudioPlayer::Play(horn);
        // Counted before the frame advances, while the coin just asked for is still sounding.
        mostCoinVoices = std::max(mostCoinVoices, record->VoicesPlaying("coin"));
        runner.AdvanceFrames(1);
    }
    EXPECT_LE(mostCoinVoices, VoicePool::kMaxVoicesPerClip);
    EXPECT_EQ(record->CountPlayed("hornShort"), 3);
    // The window runs a second past the last frame to take in the tails of the late coins and
    // horns.
    EXPECT_LE(Peak(record->Mix(start, Now() + 1.0)), 1.0f);
}

TEST_F(AudioPlayerTest, BadClipsAreRefusedWithAWarning) {
    LogCapture log;
    AudioPlayer::Play(nullptr);
    AudioPlayer::Play(std::make_shared<AudioClip>("empty", std::vector<float>{}));
    AudioPlayer::PlayMusic(nullptr);
    // One missing layer is enough to refuse the whole track; the good layer is not played alone.
    AudioPlayer::PlayMusic(std::make_shared<MusicTrack>(MusicTrack{"hollow", {Sine("bed", 1.0), nullptr}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: Play was given no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: Play was given an empty clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: PlayMusic was given no track"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: PlayMusic was given a track with an empty layer"));
    EXPECT_TRUE(record->played().empty());
}

TEST_F(AudioPlayerTest, OpeningTheDeviceAlwaysLeavesAWorkingPlayerAndSaysWhichOnce) {
    LogCapture log;
    AudioPlayer::musicVolume(0.25f);
    AudioPlayer::Open(AudioOutput::Device);
    EXPECT_EQ(std::count_if(log.entries().begin(), log.entries().end(),
                            [](const LogEntry& e) { return e.text.starts_with("Audio: "); }),
              1);
    // Whether a real device opens depends on the machine, so the backend's name decides what to
    // expect: a recorder exists only with the null output.
    const bool headless = AudioPlayer::backendName() == "null";
    EXPECT_EQ(AudioPlayer::recorder() != nullptr, headless);
    AudioPlayer::Play(Sine("tone", 0.2));
    EXPECT_EQ(AudioPlayer::playingVoices(), 1);
    EXPECT_FLOAT_EQ(AudioPlayer::musicVolume(), 0.25f) << "settings outlive the output";
    AudioPlayer::Close();
    EXPECT_EQ(AudioPlayer::backendName(), "null");
}

TEST(VoicePool, ChoosesAFreeVoiceThenStealsTheOldest) {
    // Three voices; clips are told apart by address only.
    const AudioClip a("a", {0.0f}), b("b", {0.0f});
    VoicePool pool(3);
    EXPECT_EQ(pool.Choose(a, 0.0, {false, false, false}).voice, 0);
    pool.Started(0, a, 0.0, 1.0f, 1.0f, 1.0f, 1.0f);
    pool.Started(1, b, 0.5, 1.0f, 1.0f, 1.0f, 1.0f);
    pool.Started(2, b, 0.2, 1.0f, 1.0f, 1.0f, 1.0f);
    // Clip a already sounds on voice 0, yet the free voice 1 is preferred to it.
    EXPECT_EQ(pool.Choose(a, 1.0, {true, false, true}).voice, 1) << "a free voice first";
    EXPECT_EQ(pool.Choose(a, 1.0, {true, true, true}).voice, 0) << "then the oldest of all";
    // Voice 1 started b at 0.5, only 5 ms earlier, so the request joins it; voice 2 also plays b
    // but started at 0.2.
    const VoicePool::Choice merge = pool.Choose(b, 0.505, {true, true, true});
    EXPECT_EQ(merge.voice, 1);
    EXPECT_TRUE(merge.merge);
    EXPECT_FALSE(pool.Choose(b, 0.2 - 0.001, {true, true, true}).merge) << "a clock that went back merges nothing";
}

TEST(VoicePool, OneClipTakesAtMostItsShareOfVoices) {
    const AudioClip coin("coin", {0.0f}), horn("horn", {0.0f});
    VoicePool pool(8);
    std::vector<bool> busy(8, false);
    // Starts 0.1 s apart are too far from each other to merge, so every coin takes a new voice.
    // Choose learns which voices sound from `busy` alone, hence the flag set by hand after each
    // start.
    for (int i = 0; i < VoicePool::kMaxVoicesPerClip; ++i) {
        const int v = pool.Choose(coin, i * 0.1, busy).voice;
        pool.Started(v, coin, i * 0.1, 1.0f, 1.0f, 1.0f, 1.0f);
        busy[v] = true;
    }
    pool.Started(7, horn, 0.0, 1.0f, 1.0f, 1.0f, 1.0f);
    busy[7] = true;
    const VoicePool::Choice next = pool.Choose(coin, 1.0, busy);
    EXPECT_EQ(next.voice, 0) << "the clip's own oldest voice, not a free one nor the older horn";
    EXPECT_FALSE(next.merge);
}

TEST(VoicePool, HeadroomIsWhatTheSoundingVoicesCanStillReachBelowFullScale) {
    // Loud for its first 10 ms, then quiet: once a voice is past the strike it gives most of its headroom
    // back.
    std::vector<float> strike(4410, 0.1f);
    // Of the 4410 samples the first 441 are loud. At gain 0.5 a voice can thus reach 0.8 * 0.5 =
    // 0.4 during the strike and 0.1 * 0.5 = 0.05 after it.
    std::fill(strike.begin(), strike.begin() + 441, 0.8f);
    const AudioClip clip("strike", std::move(strike));
    VoicePool pool(3);
    pool.Started(0, clip, 0.0, 1.0f, 1.0f, 1.0f, 0.5f);
    pool.Started(1, clip, 0.001, 0.5f, 1.0f, 1.0f, 0.5f);  // half speed: still striking at 15 ms
    const std::vector<bool> busy = {true, true, false};
    EXPECT_NEAR(pool.Headroom(0.0, busy, -1), 1.0f - 0.4f - 0.4f, 1e-6f);
    // Voice 0 is 15 ms in and past its strike. Voice 1 has run 14 ms at half speed, which is 7 ms
    // of the clip, so it still counts with 0.4.
    EXPECT_NEAR(pool.Headroom(0.015, busy, -1), 1.0f - 0.05f - 0.4f, 1e-6f);
    EXPECT_NEAR(pool.Headroom(0.015, busy, 1), 1.0f - 0.05f, 1e-6f) << "a voice about to be restarted counts not";
    // Voice 0 is not busy here, so only voice 1's 0.4 is taken off.
    EXPECT_NEAR(pool.Headroom(0.015, {false, true, false}, -1), 0.6f, 1e-6f);
    EXPECT_NEAR(pool.Headroom(1.0, busy, -1), 1.0f, 1e-6f) << "both ran out";

    // Making room takes from the oldest first: all of voice 0's 0.05, then 0.15 of voice 1's 0.4.
    EXPECT_EQ(pool.MakeRoom(0.2f, 0.015, busy, -1), (std::vector<int>{0, 1}));
    EXPECT_NEAR(pool.gain(0), 0.0f, 1e-6f);
    // The gain falls by the reach taken over the clip's peak: 0.15 / 0.8 = 0.1875 leaves 0.3125,
    // and 0.3125 * 0.8 = 0.25 is what voice 1 can still reach.
    EXPECT_NEAR(pool.gain(1), 0.5f - 0.15f / 0.8f, 1e-6f);
    // MakeRoom frees the amount asked for on top of the headroom already there: 0.55 becomes 0.75.
    EXPECT_NEAR(pool.Headroom(0.015, busy, -1), 1.0f - 0.45f + 0.2f, 1e-6f);
}

TEST(Vibration, VibratesOnlyWhileSwitchedOnAndWithinBounds) {
    Vibration::Reset();
    Vibration::Vibrate(30);
    Vibration::Vibrate(0);
    Vibration::Vibrate(-5);
    // Zero and negative lengths are ignored altogether: they neither count nor replace the last
    // length.
    EXPECT_EQ(Vibration::count(), 1);
    EXPECT_EQ(Vibration::lastMilliseconds(), 30);
    Vibration::Vibrate(1'000'000);
    EXPECT_EQ(Vibration::lastMilliseconds(), Vibration::kMaxMilliseconds);
    Vibration::enabled(false);
    Vibration::Vibrate(30);
    // The overlong request was shortened and counted as the second; the one made while switched
    // off was not.
    EXPECT_EQ(Vibration::count(), 2);
    // Reset switches vibration back on, so the state set here does not reach a later test.
    Vibration::Reset();
    EXPECT_TRUE(Vibration::enabled());
}

}  // namespace
