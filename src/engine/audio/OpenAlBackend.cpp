/*
 * Plays clips on OpenAL sources, with the last source obtained set aside for looping music. Open
 * acquires the device, the context and then the sources, and the destructor takes everything down
 * in reverse. Starting a voice or the music goes through Play, which stops the source, fetches the
 * clip's cached buffer or uploads a new one, and then sets the source up. Buffers of abandoned
 * clips are freed only when an uncached clip is about to be uploaded.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

// Sources are gathered one by one: a device may offer fewer than asked, and the first refusal ends the
// search.
std::vector<ALuint> GenerateSources(int count) {
    std::vector<ALuint> sources;
    // Clears any earlier error, which the first check in the loop would otherwise take for a
    // refused source.
    alGetError();
    for (int i = 0; i < count; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        // Screen sounds: no position, no distance fall-off.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        sources.push_back(source);
    }
    return sources;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(int voices, std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        why = "the sound device gave no OpenAL context";
        // No backend owns the context and device yet, so they are released by hand.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context));
    // One source more than the voices: the music's.
    std::vector<ALuint> sources = GenerateSources(voices + 1);
    // Music and at least one voice need a source each. Asking for 8 voices requests 9 sources; if
    // only 5 come, voiceCount() is 4.
    if (sources.size() < 2) {
        why = "the sound device gave no sources to play on";
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        return nullptr;  // the destructor releases context and device
    }
    backend->musicSource_ = sources.back();
    sources.pop_back();
    backend->sources_.assign(sources.begin(), sources.end());
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    std::vector<ALuint> all(sources_.begin(), sources_.end());
    if (musicSource_) all.push_back(musicSource_);
    for (ALuint s : all) alSourceStop(s);
    // OpenAL refuses to delete a buffer that is attached to a source, so the sources go first, and
    // the context stays current until both are gone.
    alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
}

bool OpenAlBackend::VoicePlaying(int voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

unsigned OpenAlBackend::BufferOf(const AudioClipPtr& clip) {
    // The entry's own clip pointer keeps the address from being reused, so a match on the raw
    // pointer is the same clip.
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.id;
    ReleaseUnusedBuffers();
    const auto pcm = clip->ToPcm16();
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: no buffer for the clip '" + clip->name() + "'");
        return 0;
    }
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])),
                 AudioClip::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the clip '" + clip->name() + "' could not be loaded into a buffer");
        // Nothing is cached on failure, so the next play of this clip tries the upload again.
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = {id, clip};
    return id;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    std::vector<ALuint> all(sources_.begin(), sources_.end());
    all.push_back(musicSource_);
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // The map itself holds one reference, so a count of 1 means nobody else has the clip.
        if (it->second.clip.use_count() > 1) {
            ++it;
            continue;
        }
        bool inUse = false;
        for (ALuint s : all) {
            ALint attached = 0, state = AL_STOPPED;
            alGetSourcei(s, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) != it->second.id) continue;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // A finished source still has its buffer attached, which would block the deletion, so
            // it is detached.
            if (state == AL_PLAYING)
                inUse = true;
            else
                alSourcei(s, AL_BUFFER, 0);
        }
        if (inUse) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.id);
        it = buffers_.erase(it);
    }
}

void OpenAlBackend::Play(unsigned source, const AudioClipPtr& clip, float gain, float pitch, bool loop) {
    // A playing source does not accept a new buffer. Stopping first also lets BufferOf release the
    // clip this source was playing.
    alSourceStop(source);
    const ALuint buffer = BufferOf(clip);
    // The source stays stopped, so a failed upload gives silence rather than the former clip
    // again.
    if (!buffer) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void OpenAlBackend::StartVoice(int voice, const VoicePlay& play) {
    Play(sources_[voice], play.clip, play.gain, play.pitch, false);
}

// Play sets the gain afresh, so a value set here lasts only until the voice's next start.
void OpenAlBackend::SetVoiceGain(int voice, float gain) { alSourcef(sources_[voice], AL_GAIN, gain); }

void OpenAlBackend::StopVoice(int voice) { alSourceStop(sources_[voice]); }

void OpenAlBackend::StartMusic(const AudioClipPtr& clip, float gain) {
    Play(musicSource_, clip, gain, 1.0f, true);
}

void OpenAlBackend::SetMusicGain(float gain) { alSourcef(musicSource_, AL_GAIN, gain); }

void OpenAlBackend::StopMusic() { alSourceStop(musicSource_); }
