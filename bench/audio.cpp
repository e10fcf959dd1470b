// Start-up cost of the sounds made in code, and the player's cost per cue.
//   BM_SynthesiseSoundSet: every short clip of the game (goal: under 50 ms).
//   BM_SynthesiseMusic: both layers of the level's piece (32 s of audio; the menu's is made the same way).
//   BM_SynthesiseEffects: the eleven short cues one by one.
//   BM_PlayCoinBurst: a hundred coin cues in one frame through the player onto the null backend, with the
//   voice choice, merging and headroom work they cost.

#include <benchmark/benchmark.h>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace {

void BM_SynthesiseSoundSet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::BuildSoundSet());
}
BENCHMARK(BM_SynthesiseSoundSet)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::Music(MusicPiece::Level));
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) {
        for (auto make : {ClipSynth::Button, ClipSynth::Finish, ClipSynth::ObstacleHit, ClipSynth::DrivingAway,
                          ClipSynth::Coin, ClipSynth::BounceSpawn, ClipSynth::BounceHide, ClipSynth::HornShort,
                          ClipSynth::HornLong, ClipSynth::Win, ClipSynth::Lose})
            benchmark::DoNotOptimize(make());
    }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_PlayCoinBurst(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    AudioPlayer::Open(AudioOutput::Null);
    const AudioClipPtr coin = ClipSynth::Coin();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) AudioPlayer::Play(coin, 1.0f, 0.75f + i * 0.005f);
        state.PauseTiming();
        AudioPlayer::Open(AudioOutput::Null);  // all voices free again
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    AudioPlayer::Reset();
}
BENCHMARK(BM_PlayCoinBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
