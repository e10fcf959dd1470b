#pragma once
// Sound through OpenAL: one source per voice plus one per music layer, one buffer per clip (made the first
// time the clip plays, 16-bit mono). OpenAL 1.1 core calls, so the same code runs on the desktop's OpenAL and
// on the browser's through the web toolchain; a pause holds the whole device where the device can
// (ALC_SOFT_pause_device: the browser suspends its audio context) and the playing sources elsewhere.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

class OpenAlBackend : public AudioBackend {
public:
    static constexpr int kMusicLayers = 2;

    // Null when no device or context can be had, with the reason in `why`.
    static std::unique_ptr<OpenAlBackend> Open(int voices, std::string& why);
    ~OpenAlBackend() override;

    const char* name() const override { return "OpenAL"; }
    int voiceCount() const override { return static_cast<int>(sources_.size()); }
    bool VoicePlaying(int voice) override;
    void StartVoice(int voice, const VoicePlay& play) override;
    void MergeVoice(int voice, const VoicePlay& play) override { SetVoiceGain(voice, play.gain); }
    void SetVoiceGain(int voice, float gain) override;
    void StopVoice(int voice) override;
    void StartMusic(const MusicTrackPtr& track, float gain) override;
    void SetMusicGain(float gain) override;
    void StopMusic() override;
    void Pause(bool paused) override;

    // Clips loaded into the device.
    int bufferCount() const { return static_cast<int>(buffers_.size()); }

private:
    struct Buffer {
        unsigned id = 0;
        AudioClipPtr clip;  // kept alive while the buffer exists
    };

    OpenAlBackend(void* device, void* context) : device_(device), context_(context) {}
    // The buffer of the clip, made on first use; 0 when OpenAL refused it.
    unsigned BufferOf(const AudioClipPtr& clip);
    // Frees the buffers of clips nobody else holds any more and no source plays.
    void ReleaseUnusedBuffers();
    // Sets the source up to play the clip; false when the clip has no buffer.
    bool Load(unsigned source, const AudioClipPtr& clip, float gain, float pitch, bool loop);
    void Play(unsigned source, const AudioClipPtr& clip, float gain, float pitch, bool loop);

    void* device_;
    void* context_;
    std::vector<unsigned> sources_;
    std::vector<unsigned> musicSources_;  // one per layer a track may have
    bool paused_ = false;
    using DeviceCall = void (*)(void*);
    DeviceCall pauseDevice_ = nullptr;  // the device's own pause and resume, where it has them
    DeviceCall resumeDevice_ = nullptr;
    // Sources a pause stopped, where the device cannot pause as a whole.
    std::vector<unsigned> pausedSources_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};
