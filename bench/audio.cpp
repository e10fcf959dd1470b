// Start-up cost of the sounds made in code, and the player's cost per cue.
//   BM_SynthesiseSoundSet: every clip of the game, the 24 s music loop included (goal: under 50 ms).
//   BM_SynthesiseMusic / BM_SynthesiseEffects: the same split into the loop and the eleven short cues.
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
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::Music());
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
