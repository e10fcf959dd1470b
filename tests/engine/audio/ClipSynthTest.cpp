/*
 * Judges synthesised sound by numbers: the samples of a clip are reduced to a peak, a mean, an RMS
 * level in decibels or a ranking of step sizes, and these are held against fixed bounds. The sound
 * effects come from one shared set that the tests only read, while music is requested by the test
 * that examines it. Small hand-made clips cover the repeat time of a track and the conversion to
 * and from 16-bit samples, where exact answers can be worked out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace {

// Built once: every test reads the same set.
const SoundSet& Sounds() {
    // The static is built on the first call, so a run of only the music or conversion tests does
    // not synthesise the effects.
    static const SoundSet sounds = ClipSynth::BuildSoundSet();
    return sounds;
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

// The 0.0 start makes the sum run in double; a float start would round every partial sum. An empty
// vector gives 0.0 / 0, a NaN, which fails the comparisons below.
double Mean(const std::vector<float>& s) { return std::accumulate(s.begin(), s.end(), 0.0) / s.size(); }

double RmsDb(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    // The factor is 10 because the mean square is used without taking its root. A constant 0.1 has
    // a mean square of 0.01 and gives -20 dB; pure silence gives minus infinity and fails any
    // lower bound.
    return 10.0 * std::log10(sum / s.size());
}

// The largest step between neighbouring samples that this many in a thousand steps stay below.
float StepQuantile(const std::vector<float>& s, double quantile) {
    // There is one step fewer than there are samples, so the input must hold at least two.
    std::vector<float> steps(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::abs(s[i] - s[i - 1]);
    // The quantile is a fraction from 0 to 1. For 1001 samples there are 1000 steps, and 0.99 *
    // 999 truncates to rank 989.
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(quantile * (steps.size() - 1));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

// About 0.891 as a linear amplitude; amplitudes divide by 20 where RmsDb, working on power,
// multiplies by 10.
const float kMinusOneDb = std::pow(10.0f, -1.0f / 20.0f);

}  // namespace

TEST(ClipSynth, TheSoundSetHasEveryCueByName) {
    std::vector<std::string> names;
    for (const AudioClipPtr& clip : Sounds().All()) {
        ASSERT_NE(clip, nullptr);
        names.push_back(clip->name());
    }
    // Comparing whole vectors fixes the order of All() as well as the names.
    EXPECT_EQ(names,
              (std::vector<std::string>{"button", "finish", "obstacleHit", "drivingAway", "coin", "bounceSpawn",
                                        "bounceHide", "hornShort", "hornLong", "win", "lose"}));
    EXPECT_LT(Sounds().hornShort->length(), Sounds().hornLong->length());
}

TEST(ClipSynth, EveryClipIsAudibleUnclippedAndFreeOfDc) {
    for (const AudioClipPtr& clip : Sounds().All()) {
        const auto& s = clip->samples();
        SCOPED_TRACE(clip->name());
        ASSERT_GT(s.size(), 1000u);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_LE(Peak(s), kMinusOneDb);
        EXPECT_GT(RmsDb(s), -30.0) << "too quiet to hear over the music";
        EXPECT_LT(std::abs(Mean(s)), 1e-4);
        // Nothing but quantisation is lost on the way to the device.
        const auto pcm = clip->ToPcm16();
        for (std::size_t i = 0; i < s.size(); i += 97) EXPECT_NEAR(pcm[i] / 32767.0f, s[i], 1.0f / 32767.0f);
    }
}

TEST(ClipSynth, OneShotsFadeInAndOutSoTheyDoNotClick) {
    const int ms = 44;  // samples in a millisecond
    for (const AudioClipPtr& clip : Sounds().All()) {
        const auto& s = clip->samples();
        SCOPED_TRACE(clip->name());
        EXPECT_LT(std::abs(s.front()), 1e-4f);
        EXPECT_LT(std::abs(s.back()), 1e-4f);
        // The last millisecond fades from something already quiet.
        const std::vector<float> tail(s.end() - ms, s.end());
        // Measured against the clip's own peak, so quiet and loud clips meet the same rule: a peak
        // of 0.8 allows 0.04 here.
        EXPECT_LT(Peak(tail), 0.05f * Peak(s));
        // The first millisecond rises rather than jumps.
        EXPECT_LT(std::abs(s[1]), 0.05f);
    }
}

TEST(ClipSynth, EachMusicPlaysAMinuteBeforeItRepeatsAndEachLayerLoopsWithoutASeam) {
    for (MusicPiece piece : {MusicPiece::Menu, MusicPiece::Level}) {
        const MusicTrackPtr track = ClipSynth::Music(piece);
        SCOPED_TRACE(track->name);
        ASSERT_EQ(track->layers.size(), static_cast<std::size_t>(ClipSynth::kMusicLayers));
        EXPECT_GE(track->RepeatSeconds(), 60.0);
        // Short layers: the minute costs the memory of two loops of a quarter of it or less.
        double held = 0.0;
        for (const AudioClipPtr& layer : track->layers) held += layer->length();
        // In proportion, loops of 4 s and 5 s repeat after 20 s and hold 9 s, a ratio of 0.45.
        EXPECT_LE(held, 0.6 * track->RepeatSeconds());
        for (const AudioClipPtr& layer : track->layers) {
            const auto& s = layer->samples();
            SCOPED_TRACE(layer->name());
            EXPECT_LE(Peak(s), kMinusOneDb);
            EXPECT_GT(RmsDb(s), -40.0);
            EXPECT_LT(std::abs(Mean(s)), 1e-4);
            // From the last sample back to the first is a step like any other.
            EXPECT_LE(std::abs(s.front() - s.back()), StepQuantile(s, 0.99));
            // The stretch either side of the loop point is as loud as the music around it: nothing fades there.
            const int window = 2205;  // 50 ms
            // Joined end first, then start, which is the order a looping player produces.
            std::vector<float> around(s.end() - window, s.end());
            around.insert(around.end(), s.begin(), s.begin() + window);
            EXPECT_GT(RmsDb(around), RmsDb(s) - 10.0);
        }
    }
    EXPECT_EQ(ClipSynth::MusicLayer(MusicPiece::Level, 1)->samples(),
              ClipSynth::Music(MusicPiece::Level)->layers[1]->samples())
        << "layers made one at a time are the track's";
}

TEST(MusicTrack, RepeatsAfterTheLeastCommonMultipleOfItsLayers) {
    const auto clip = [](int samples) {
        return std::make_shared<AudioClip>("l", std::vector<float>(samples, 0.1f));
    };
    EXPECT_DOUBLE_EQ((MusicTrack{"t", {clip(4 * 44100), clip(5 * 44100)}}.RepeatSeconds()), 20.0);
    EXPECT_DOUBLE_EQ((MusicTrack{"t", {clip(3 * 44100)}}.RepeatSeconds()), 3.0);
    EXPECT_DOUBLE_EQ((MusicTrack{"t", {}}.RepeatSeconds()), 0.0);
}

TEST(ClipSynth, SynthesisIsDeterministic) {
    const SoundSet again = ClipSynth::BuildSoundSet();
    const auto first = Sounds().All(), second = again.All();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->samples(), second[i]->samples()) << i;
}

TEST(AudioClip, SixteenBitRoundTripClampsAndDropsNonFiniteSamples) {
    const AudioClip clip("c", {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, NAN, INFINITY});
    // Finite values beyond the range clamp to its ends, but infinity becomes 0 like NaN, not full
    // scale.
    EXPECT_EQ(clip.ToPcm16(), (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32768, 0, 0}));
    const std::int16_t pcm[] = {0, 16384, -32768, 32767};
    const auto back = AudioClip::FromPcm16("p", pcm);
    // Reading back divides by 32768, so -32768 is exactly -1 and 32767 stays just below 1.
    EXPECT_EQ(back->samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
    EXPECT_NEAR(back->length(), 4.0f / 44100.0f, 1e-9f);
}
