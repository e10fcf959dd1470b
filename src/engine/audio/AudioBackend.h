#pragma once
// What the audio player asks of an output: a fixed set of numbered voices for sounds and one looping music
// voice made of layers (MusicTrack) that start on the same sample. The player decides which voice a sound gets
// (VoicePool); a backend only starts, retunes and stops them. Backends: OpenAlBackend (desktop, and the browser
// through the web toolchain's OpenAL) and NullAudioBackend (headless: records what was asked and keeps time by the
// engine's clock).

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"

struct VoicePlay {
    AudioClipPtr clip;
    float volume = 1.0f;  // as the caller asked
    float pitch = 1.0f;
    float gain = 1.0f;  // what reaches the output: volume x sound volume, 0 when muted
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    virtual int voiceCount() const = 0;
    // True while the voice is still sounding.
    virtual bool VoicePlaying(int voice) = 0;
    // Stops whatever the voice plays and starts the clip from its beginning.
    virtual void StartVoice(int voice, const VoicePlay& play) = 0;
    // A second request for the sound the voice has just started: it plays once, at the gain given.
    virtual void MergeVoice(int voice, const VoicePlay& play) = 0;
    virtual void SetVoiceGain(int voice, float gain) = 0;
    virtual void StopVoice(int voice) = 0;

    // Every layer of the track loops, all started together.
    virtual void StartMusic(const MusicTrackPtr& track, float gain) = 0;
    virtual void SetMusicGain(float gain) = 0;
    virtual void StopMusic() = 0;

    // Holds the whole output where it is (the player is away from the game) and goes on from there.
    virtual void Pause(bool paused) = 0;
};
