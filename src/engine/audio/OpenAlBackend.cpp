/*
 * Open acquires the device, a current context and the sources, and hands them to a backend whose
 * destructor gives them back. Playing goes through Load, which stops the source, fetches the
 * clip's buffer from the cache in buffers_ or uploads it, and sets the source up; voices then
 * start alone and music layers together. Unused buffers are freed only when a new one is about to
 * be made. Pausing uses the device's own calls if it has them, otherwise pausedSources_ remembers
 * what to resume, and the music methods keep that list in step.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

// Sources are gathered one by one: a device may offer fewer than asked, and the first refusal ends the
// search.
std::vector<ALuint> GenerateSources(int count) {
    std::vector<ALuint> sources;
    // Clears any error left by earlier calls, which would otherwise be taken for a refusal of the
    // first source.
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
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the backend owns device and context, so a later failure needs only to return;
    // before this line they are released by hand.
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context));
    // The music's sources come first, the voices get what is left.
    std::vector<ALuint> sources = GenerateSources(voices + kMusicLayers);
    // At least one voice must remain after the music's two sources. If 10 voices are asked for and
    // the device grants 8 sources, 2 go to music and voiceCount() reports 6.
    if (sources.size() < kMusicLayers + 1) {
        why = "the sound device gave no sources to play on";
        // The backend's own lists are still empty, so its destructor would not delete these. It
        // has to happen here, while the context is still current.
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        return nullptr;  // the destructor releases context and device
    }
    backend->musicSources_.assign(sources.begin(), sources.begin() + kMusicLayers);
    backend->sources_.assign(sources.begin() + kMusicLayers, sources.end());
    // Without the extension both pointers stay null, and Pause falls back to pausing single
    // sources.
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        backend->pauseDevice_ = reinterpret_cast<DeviceCall>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        backend->resumeDevice_ = reinterpret_cast<DeviceCall>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    }
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    std::vector<ALuint> all(sources_.begin(), sources_.end());
    all.insert(all.end(), musicSources_.begin(), musicSources_.end());
    // The order matters: sources go before buffers, because OpenAL refuses to delete a buffer
    // still attached to a source, and both need the current context. The context is then released
    // before it is destroyed, and the device is closed last.
    for (ALuint s : all) alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
}

bool OpenAlBackend::VoicePlaying(int voice) {
    // A failed query leaves this value untouched, so the voice then reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

unsigned OpenAlBackend::BufferOf(const AudioClipPtr& clip) {
    // The key is the clip's bare address. The entry also holds the clip, so the address cannot
    // pass to another clip while the entry exists.
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.id;
    ReleaseUnusedBuffers();
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: no buffer for the clip '" + clip->name() + "'");
        return 0;
    }
    // The clip's own floats where the device takes them: no 16-bit copy of a long clip on the way.
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
        // The float format belongs to an extension, so its value is asked for at run time.
        const auto& samples = clip->samples();
        alBufferData(id, alGetEnumValue("AL_FORMAT_MONO_FLOAT32"), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), AudioClip::kSampleRate);
    } else {
        const auto pcm = clip->ToPcm16();
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])),
                     AudioClip::kSampleRate);
    }
    // Catches a failed upload in either format. The buffer is deleted and not cached, so the next
    // play of the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the clip '" + clip->name() + "' could not be loaded into a buffer");
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = {id, clip};
    return id;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    std::vector<ALuint> all(sources_.begin(), sources_.end());
    all.insert(all.end(), musicSources_.begin(), musicSources_.end());
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // The map's own reference counts as one, so anything above 1 means somebody else still
        // holds the clip and may play it again.
        if (it->second.clip.use_count() > 1) {
            ++it;
            continue;
        }
        bool inUse = false;
        for (ALuint s : all) {
            // A source that has finished keeps its buffer attached, which would block the
            // deletion, so it is detached here. A playing source keeps the buffer alive until a
            // later call.
            ALint attached = 0, state = AL_STOPPED;
            alGetSourcei(s, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) != it->second.id) continue;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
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

bool OpenAlBackend::Load(unsigned source, const AudioClipPtr& clip, float gain, float pitch, bool loop) {
    // OpenAL does not let a playing source change its buffer. Stopping first also lets BufferOf
    // free the clip this source was playing, if nothing else needs it.
    alSourceStop(source);
    const ALuint buffer = BufferOf(clip);
    if (!buffer) return false;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Sources are reused and keep their settings, so gain, pitch and looping are set on every
    // load; a value left out would carry over from the last clip.
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    return true;
}

void OpenAlBackend::Play(unsigned source, const AudioClipPtr& clip, float gain, float pitch, bool loop) {
    if (Load(source, clip, gain, pitch, loop)) alSourcePlay(source);
}

void OpenAlBackend::StartVoice(int voice, const VoicePlay& play) {
    Play(sources_[voice], play.clip, play.gain, play.pitch, false);
}

void OpenAlBackend::SetVoiceGain(int voice, float gain) { alSourcef(sources_[voice], AL_GAIN, gain); }

void OpenAlBackend::StopVoice(int voice) { alSourceStop(sources_[voice]); }

void OpenAlBackend::StartMusic(const MusicTrackPtr& track, float gain) {
    StopMusic();
    // Holds just the layers that got a buffer, so one refused layer does not keep the others from
    // playing.
    std::vector<ALuint> loaded;
    for (std::size_t i = 0; i < track->layers.size() && i < musicSources_.size(); ++i)
        if (Load(musicSources_[i], track->layers[i], gain, 1.0f, true)) loaded.push_back(musicSources_[i]);
    if (track->layers.size() > musicSources_.size())
        Log::Warning("Audio: the music '" + track->name + "' has more layers than the device plays");
    // One call starts them on the same sample.
    alSourcePlayv(static_cast<ALsizei>(loaded.size()), loaded.data());
    // A device paused as a whole holds new sources too. Elsewhere the music would sound during the
    // pause, so it is paused at once and listed for the resume.
    if (paused_ && !pauseDevice_) {
        alSourcePausev(static_cast<ALsizei>(loaded.size()), loaded.data());
        pausedSources_.insert(pausedSources_.end(), loaded.begin(), loaded.end());
    }
}

void OpenAlBackend::SetMusicGain(float gain) {
    for (ALuint s : musicSources_) alSourcef(s, AL_GAIN, gain);
}

void OpenAlBackend::StopMusic() {
    for (ALuint s : musicSources_) alSourceStop(s);
    // Stopped music must leave the list, or the end of a pause would start it again.
    std::erase_if(pausedSources_, [this](ALuint s) {
        return std::find(musicSources_.begin(), musicSources_.end(), s) != musicSources_.end();
    });
}

void OpenAlBackend::Pause(bool paused) {
    // Without this a second pause in a row would clear the list, find nothing playing, and leave
    // the resume with nothing to restart.
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseDevice_ && resumeDevice_) {
        (paused ? pauseDevice_ : resumeDevice_)(device_);
        return;
    }
    if (paused) {
        pausedSources_.clear();
        std::vector<ALuint> all(sources_.begin(), sources_.end());
        all.insert(all.end(), musicSources_.begin(), musicSources_.end());
        for (ALuint s : all) {
            ALint state = AL_STOPPED;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // Only playing sources are noted: on resume, alSourcePlayv would start a finished one
            // again from its beginning.
            if (state == AL_PLAYING) pausedSources_.push_back(s);
        }
        alSourcePausev(static_cast<ALsizei>(pausedSources_.size()), pausedSources_.data());
    } else {
        // Playing a paused source continues from where it stopped, and a single call for the whole
        // list keeps the music layers aligned.
        alSourcePlayv(static_cast<ALsizei>(pausedSources_.size()), pausedSources_.data());
        pausedSources_.clear();
    }
}
