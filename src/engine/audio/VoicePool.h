#pragma once
// Which voice a new sound gets. A burst of the same cue (a hundred coins landing at once) must neither clip
// nor starve the other sounds of voices, so:
// - a request for a clip that started on some voice less than kMergeSeconds ago merges into that voice (the
// two
//   would play as one louder copy of the same wave, the surest way to clip);
// - one clip holds at most kMaxVoicesPerClip voices; beyond that its oldest voice is restarted;
// - otherwise a free voice is taken, and when none is free the oldest voice of all is restarted.
// And the sum of what the sounding voices can still reach (gain x the clip's peak from where each voice is)
// is kept at or below full scale, so no pile-up of sounds can clip. The newest sound plays at its full level;
// when the headroom is short, older voices are turned down to make room, oldest first (they are the furthest
// into their tails). Decaying sounds give their headroom back as they fade, so bursts of short cues lose
// little.

#include <vector>

class AudioClip;

class VoicePool {
public:
    static constexpr int kMaxVoicesPerClip = 4;
    static constexpr double kMergeSeconds = 0.01;  // under a frame: only requests of the same frame merge

    struct Choice {
        int voice;
        bool merge;  // the voice already plays this clip and keeps playing it
    };

    explicit VoicePool(int voices) : voices_(voices) {}

    int size() const { return static_cast<int>(voices_.size()); }
    // busy[i]: whether voice i still sounds.
    Choice Choose(const AudioClip& clip, double now, const std::vector<bool>& busy) const;
    // What the sounding voices other than `except` may still add up to, subtracted from full scale.
    float Headroom(double now, const std::vector<bool>& busy, int except) const;
    // Turns sounding voices other than `except` down, oldest first, until they reach `amount` less; returns
    // the voices whose gain changed.
    std::vector<int> MakeRoom(float amount, double now, const std::vector<bool>& busy, int except);

    // volume: as asked; share: the part of volume x sound volume the headroom allowed; gain: what it plays
    // at.
    void Started(int voice, const AudioClip& clip, double now, float pitch, float volume, float share, float gain);
    void Merged(int voice, float volume, float share, float gain);
    void Regain(int voice, float gain) { voices_[voice].gain = gain; }

    float volume(int voice) const { return voices_[voice].volume; }
    float share(int voice) const { return voices_[voice].share; }
    float gain(int voice) const { return voices_[voice].gain; }
    double start(int voice) const { return voices_[voice].start; }
    float pitch(int voice) const { return voices_[voice].pitch; }

private:
    // The loudest the voice's clip still gets from where it is now (before the voice's gain).
    float Reach(int voice, double now) const;

    struct Voice {
        const AudioClip* clip = nullptr;
        double start = 0.0;
        float pitch = 1.0f;
        float volume = 0.0f;
        float share = 1.0f;
        float gain = 0.0f;
    };

    std::vector<Voice> voices_;
};
