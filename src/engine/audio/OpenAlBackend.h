#pragma once
// Sound through OpenAL: one source per voice plus one for the music, one buffer per clip (made the first time
// the clip plays, 16-bit mono). Only OpenAL 1.1 core calls, so the same code runs on the desktop's OpenAL and
// on the browser's through the web toolchain.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

class OpenAlBackend : public AudioBackend {
public:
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
    void StartMusic(const AudioClipPtr& clip, float gain) override;
    void SetMusicGain(float gain) override;
    void StopMusic() override;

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
    void Play(unsigned source, const AudioClipPtr& clip, float gain, float pitch, bool loop);

    void* device_;
    void* context_;
    std::vector<unsigned> sources_;
    unsigned musicSource_ = 0;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};
