#pragma once
// The output of headless runs: nothing is heard, everything is written down. Each request the player passes
// on is recorded (clip name, volume, pitch, the gain it would have had), voices run out by the engine's
// unscaled clock as real ones would, and Mix renders what a device would have carried, so tests can hear a
// burst too.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct PlayedSound {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    bool music = false;
    bool merged = false;  // it joined a voice that had just started the same clip
    double time = 0.0;    // engine's unscaled clock
};

class NullAudioBackend : public AudioBackend {
public:
    // Long headless runs keep only the most recent records and voice spans.
    static constexpr std::size_t kMaxRecords = 1 << 16;

    explicit NullAudioBackend(int voices);

    const char* name() const override { return "null"; }
    int voiceCount() const override { return static_cast<int>(voices_.size()); }
    bool VoicePlaying(int voice) override;
    void StartVoice(int voice, const VoicePlay& play) override;
    void MergeVoice(int voice, const VoicePlay& play) override;
    void SetVoiceGain(int voice, float gain) override;
    void StopVoice(int voice) override;
    void StartMusic(const MusicTrackPtr& track, float gain) override;
    void SetMusicGain(float gain) override { musicGain_ = gain; }
    void StopMusic() override { music_.reset(); }
    void Pause(bool paused) override { paused_ = paused; }

    const std::deque<PlayedSound>& played() const { return played_; }
    int CountPlayed(std::string_view clip) const;
    // Voices sounding this clip now.
    int VoicesPlaying(std::string_view clip);
    void ClearPlayed() { played_.clear(); }
    const MusicTrackPtr& music() const { return music_; }
    float musicGain() const { return musicGain_; }
    bool paused() const { return paused_; }

    // The sound voices' mix between two moments of the unscaled clock, at the clips' sample rate.
    std::vector<float> Mix(double from, double to) const;

private:
    // A stretch of one clip at one gain and pitch; a change of gain starts a new stretch.
    struct Span {
        AudioClipPtr clip;
        double start = 0.0;
        double stop = 0.0;
        double offset = 0.0;  // seconds into the clip at start
        float gain = 0.0f;
        float pitch = 1.0f;
        double End() const;
    };

    void Record(const VoicePlay& play, bool merged);
    Span* Current(int voice);
    // Ends the voice's current span now, if it has one.
    void Close(int voice);
    void Append(int voice, Span span);

    std::vector<int> voices_;  // index of each voice's current span in spans_, or -1
    std::deque<Span> spans_;
    std::size_t spansDropped_ = 0;
    std::deque<PlayedSound> played_;
    MusicTrackPtr music_;
    float musicGain_ = 0.0f;
    bool paused_ = false;
};
