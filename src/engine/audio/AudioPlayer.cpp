/*
 * Turns requests to play into gains and voice numbers for whichever backend is open. All state
 * sits in one State reached through S(): Backend() supplies an output on demand, the pool
 * remembers what each voice was asked and given, and Use() swaps outputs while carrying over
 * volumes, switches, pause and music. A sound passes through Play, which picks a voice, weighs it
 * against the headroom and updates the pool before the backend. Call Backend() before reading the
 * pool, since the pool has no voices until an output exists.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// Pitches outside this range are out of every device's resampler's reach.
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

struct State {
    std::unique_ptr<AudioBackend> backend;
    // Not owned: points at the object in backend when that is the null backend, and is null while
    // a device plays.
    NullAudioBackend* null = nullptr;
    VoicePool pool{0};
    MusicTrackPtr music;
    float soundVolume = 1.0f, musicVolume = 1.0f;
    bool soundMuted = false, musicMuted = false, musicDucked = false, paused = false;
};

State& S() {
    static State state;
    return state;
}

float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

float SoundGain(float volume) { return S().soundMuted ? 0.0f : Unit(volume) * S().soundVolume; }
float MusicGain() {
    const State& s = S();
    return s.musicMuted ? 0.0f : s.musicVolume * (s.musicDucked ? AudioPlayer::kDuckedGain : 1.0f);
}

void Use(std::unique_ptr<AudioBackend> backend, NullAudioBackend* null) {
    State& s = S();
    s.backend.reset();  // a device is let go before the next one opens
    s.backend = std::move(backend);
    s.null = null;
    // Voice numbers of the old output mean nothing to the new one, so the pool starts afresh at
    // the new size.
    s.pool = VoicePool(s.backend->voiceCount());
    s.backend->Pause(s.paused);
    if (s.music) s.backend->StartMusic(s.music, MusicGain());
}

void UseNull() {
    auto null = std::make_unique<NullAudioBackend>(AudioPlayer::kVoices);
    NullAudioBackend* raw = null.get();
    Use(std::move(null), raw);
}

AudioBackend& Backend() {
    if (!S().backend) UseNull();
    return *S().backend;
}

// A voice keeps the share of its volume the headroom gave it when the sound volume or mute switch changes.
void ApplySoundGains() {
    AudioBackend& backend = Backend();
    VoicePool& pool = S().pool;
    for (int i = 0; i < pool.size(); ++i) {
        if (!backend.VoicePlaying(i)) continue;
        // Rebuilt from volume and share rather than scaled from the current gain, so unmuting can
        // bring a voice back from 0: volume 0.8, share 0.5 and sound volume 0.5 give 0.2.
        pool.Regain(i, SoundGain(pool.volume(i)) * pool.share(i));
        backend.SetVoiceGain(i, pool.gain(i));
    }
}

// The gain wanted, cut to what the headroom allows a sound of this peak.
float Limited(float wanted, float headroom, float peak) {
    // Headroom 0.3 and peak 0.6 allow 0.5 at most, so a wanted 0.8 is cut to 0.5. A peak of 0
    // cannot clip and must not be divided by.
    return peak > 0.0f ? std::min(wanted, headroom / peak) : wanted;
}

bool Usable(const AudioClipPtr& clip, const char* what) {
    if (clip && !clip->samples().empty()) return true;
    Log::Warning(std::string("Audio: ") + what + (clip ? " was given an empty clip" : " was given no clip"));
    return false;
}

}  // namespace

void AudioPlayer::Open(AudioOutput output) {
    if (output == AudioOutput::Device) {
        std::string why;
        if (auto device = OpenAlBackend::Open(kVoices, why)) {
            Log::Info("Audio: playing through OpenAL with " + std::to_string(device->voiceCount()) + " voices");
            Use(std::move(device), nullptr);
            return;
        }
        Log::Info("Audio: " + why + "; sounds are recorded by the null backend, not heard");
    } else {
        Log::Info("Audio: null backend (headless); sounds are recorded, not heard");
    }
    UseNull();
}

void AudioPlayer::Close() {
    S().backend.reset();
    UseNull();
}

std::string AudioPlayer::backendName() { return Backend().name(); }

void AudioPlayer::Play(const AudioClipPtr& clip, float volume, float pitch) {
    if (!Usable(clip, "Play") || S().paused) return;
    volume = Unit(volume);
    // Besides skipping silent sounds, this keeps SoundGain(louder) above zero in the division
    // below, as louder is at least volume.
    if (SoundGain(volume) <= 0.0f) return;
    // A pitch that means nothing plays the clip as it is.
    pitch = std::isfinite(pitch) && pitch > 0.0f ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;

    AudioBackend& backend = Backend();
    VoicePool& pool = S().pool;
    // One snapshot, so that choice, headroom and room-making agree on which voices are sounding.
    std::vector<bool> busy(pool.size());
    for (int i = 0; i < pool.size(); ++i) busy[i] = backend.VoicePlaying(i);
    const double now = Time::unscaledTimeAsDouble();
    const VoicePool::Choice choice = pool.Choose(*clip, now, busy);
    const int v = choice.voice;
    const float headroom = pool.Headroom(now, busy, v);
    if (choice.merge) {
        // The voice may grow into the headroom the others leave, and never gets quieter for being asked
        // again.
        const float louder = std::max(pool.volume(v), volume);
        // Only what is left of the sound can clip: started 0.02 s ago at pitch 2, the voice is
        // 0.04 s into the clip. The pitch is the voice's own, not the one just asked for.
        const float peak = clip->PeakFrom((now - pool.start(v)) * pool.pitch(v));
        const float gain = std::max(pool.gain(v), Limited(SoundGain(louder), headroom, peak));
        // The share is what survived the limit: louder 0.8 at sound volume 1 with a gain of 0.5
        // stores 0.625, which ApplySoundGains reuses later.
        pool.Merged(v, louder, gain / SoundGain(louder), gain);
        backend.MergeVoice(v, {clip, volume, pitch, gain});
        return;
    }
    const float gain = SoundGain(volume);
    // The new sound keeps its full gain and other voices give way: gain 0.8, peak 0.9 and headroom
    // 0.5 ask for 0.22 to be freed. The amount is negative when the sound already fits.
    for (int turnedDown : pool.MakeRoom(gain * clip->peak() - headroom, now, busy, v))
        backend.SetVoiceGain(turnedDown, pool.gain(turnedDown));
    pool.Started(v, *clip, now, pitch, volume, 1.0f, gain);
    backend.StartVoice(v, {clip, volume, pitch, gain});
}

void AudioPlayer::PlayMusic(const MusicTrackPtr& track) {
    if (track && track == S().music) return;
    // all_of is true for a track without layers, hence the separate empty test. An unusable track
    // leaves the current music running.
    const bool usable = track && !track->layers.empty() &&
                        std::all_of(track->layers.begin(), track->layers.end(),
                                    [](const AudioClipPtr& layer) { return layer && !layer->samples().empty(); });
    if (!usable) {
        Log::Warning(std::string("Audio: PlayMusic was given ") +
                     (track ? "a track with an empty layer" : "no track"));
        return;
    }
    S().music = track;
    Backend().StartMusic(track, MusicGain());
}

void AudioPlayer::StopMusic() {
    if (!S().music) return;
    Backend().StopMusic();
    S().music.reset();
}

const MusicTrackPtr& AudioPlayer::music() { return S().music; }

float AudioPlayer::soundVolume() { return S().soundVolume; }
void AudioPlayer::soundVolume(float value) {
    S().soundVolume = Unit(value);
    ApplySoundGains();
}

float AudioPlayer::musicVolume() { return S().musicVolume; }
void AudioPlayer::musicVolume(float value) {
    S().musicVolume = Unit(value);
    Backend().SetMusicGain(MusicGain());
}

bool AudioPlayer::soundMuted() { return S().soundMuted; }
void AudioPlayer::soundMuted(bool value) {
    S().soundMuted = value;
    ApplySoundGains();
}

bool AudioPlayer::musicMuted() { return S().musicMuted; }
void AudioPlayer::musicMuted(bool value) {
    S().musicMuted = value;
    Backend().SetMusicGain(MusicGain());
}

bool AudioPlayer::musicDucked() { return S().musicDucked; }
void AudioPlayer::musicDucked(bool value) {
    if (S().musicDucked == value) return;
    S().musicDucked = value;
    Backend().SetMusicGain(MusicGain());
}

float AudioPlayer::musicGain() { return MusicGain(); }

bool AudioPlayer::paused() { return S().paused; }
void AudioPlayer::paused(bool value) {
    if (S().paused == value) return;
    S().paused = value;
    Backend().Pause(value);
}

int AudioPlayer::playingVoices() {
    AudioBackend& backend = Backend();
    int playing = 0;
    for (int i = 0; i < backend.voiceCount(); ++i) playing += backend.VoicePlaying(i) ? 1 : 0;
    return playing;
}

NullAudioBackend* AudioPlayer::recorder() {
    // Creates the null backend if nothing is open yet, so the pointer is set even before the first
    // Open.
    Backend();
    return S().null;
}

void AudioPlayer::Reset() {
    State& s = S();
    // Cleared before Close, because Use would otherwise start the old music again and hand the old
    // pause to the new backend.
    s.music.reset();
    s.soundVolume = s.musicVolume = 1.0f;
    s.soundMuted = s.musicMuted = s.musicDucked = s.paused = false;
    Close();
}
