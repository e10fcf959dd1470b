#pragma once
// The game's sounds, synthesised at start-up (a few milliseconds; see bench/audio.cpp): short bright cues for
// the board and the buttons, two horns, win and lose jingles, and two pieces of background music (the home
// screen's and the level's), each a chord bed and a tune of co-prime lengths in bars that loop without a
// seam and together repeat only after 80 s (home) and 137 s (level). No recorded samples: everything is sine
// partials, FM, filtered noise and a damped echo (Synth). The music is the larger part of the work, so it is
// made a layer at a time (MusicLayer), where the caller can spread it over frames.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"

// Clip names are the members' names ("button", "obstacleHit", ..., "lose").
struct SoundSet {
    AudioClipPtr button, finish, obstacleHit, drivingAway, coin, bounceSpawn, bounceHide, hornShort, hornLong, win,
        lose;

    std::vector<AudioClipPtr> All() const;
};

enum class MusicPiece { Menu, Level };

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
    // Layer 0 is the chord bed, layer 1 the tune; clip names are the track's name + ".bed" / ".tune".
    static constexpr int kMusicLayers = 2;
    static AudioClipPtr MusicLayer(MusicPiece piece, int layer);
    // "menuMusic", "levelMusic".
    static const char* MusicName(MusicPiece piece);
    // Every layer at once (tools and tests).
    static MusicTrackPtr Music(MusicPiece piece);
};
