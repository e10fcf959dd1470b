#pragma once
// The game's sound and vibration cues. Each sound plays only while the stored sound volume (typed preference
// `Volume`) is not 0 and each vibration only while the stored `Vibration` switch is on, both read at the
// moment of the cue. Cues that come in rapid series (bounces, coins, short vibrations) are dropped when the
// previous one of the same kind was less than 0.07 s ago, so a wave of objects gives a quick rattle, not a
// roar.
//
// Clips are the audio player's sound set; headless runs hear nothing but the null backend writes every cue
// down.

#include "engine/audio/ClipSynth.h"

class GameAudioController {
public:
    static constexpr float kSeriesGap = 0.07f;
    static constexpr int kShortVibrationMs = 25;

    static void PlayObstacleHitAudio();
    // The obstacle-hit clip now and the short horn 0.1 s later.
    static void PlayHornShortAudio();
    static void VibrateShort();
    static void PlayDrivingAwayAudio();
    static void PlayFinishAudio();
    static void PlayFinalCoinCollect(float pitch);
    static void PlayButtonAudio();
    // 0.1 s after the call.
    static void PlayWinAudio();
    static void PlayLoseAudio();
    static void PlayBounceSpawnAudio(float pitch);
    static void PlayBounceHideAudio(float pitch);

    static bool SoundOn();
    static bool VibrationOn();

    // The clips; built from the synthesiser on first use unless the scene hands its set over.
    static const SoundSet& Sounds();
    static void SetSounds(SoundSet sounds);
    // Forgets the series times (a scene starting clean).
    static void Reset();
};
