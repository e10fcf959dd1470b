#pragma once
// The game's sounds, synthesised at start-up (a few milliseconds; see bench/audio.cpp): short bright cues for
// the board and the buttons, two horns, win and lose jingles and a light background loop that repeats without
// a seam. No recorded samples: everything is sine partials, FM, filtered noise and a damped echo (Synth).

#include <vector>

#include "engine/audio/AudioClip.h"

// Clip names are the members' names ("button", "obstacleHit", ..., "music").
struct SoundSet {
    AudioClipPtr button, finish, obstacleHit, drivingAway, coin, bounceSpawn, bounceHide, hornShort, hornLong, win,
        lose, music;

    std::vector<AudioClipPtr> All() const;
};

class ClipSynth {
public:
    static SoundSet BuildSoundSet();

    static AudioClipPtr Button();
    static AudioClipPtr Finish();
    static AudioClipPtr ObstacleHit();
    static AudioClipPtr DrivingAway();
    static AudioClipPtr Coin();
    static AudioClipPtr BounceSpawn();
    static AudioClipPtr BounceHide();
    static AudioClipPtr HornShort();
    static AudioClipPtr HornLong();
    static AudioClipPtr Win();
    static AudioClipPtr Lose();
    // Twelve bars at 120 beats a minute: 24 s that loop seamlessly.
    static AudioClipPtr Music();

    static constexpr double kMusicBeatsPerMinute = 120.0;
    static constexpr int kMusicBars = 12;
};
