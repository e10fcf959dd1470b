#pragma once
// The game's one audio player: sounds with a volume and pitch of their own, a looping music track (its layers
// loop together), a sound volume and a music volume (0..1) and a mute switch for each. The music can be
// ducked (under a video ad) and the whole output paused (while the player is away from the game).
//
// What a sound reaches the output with: volume x sound volume, or nothing while sounds are muted; a sound
// that would be silent is not started at all (and not recorded). The music keeps running while muted or at
// volume 0, so switching it back on resumes it where it is. While paused no new sound starts; the music and
// the sounds under way hold where they are and go on when the pause ends.
//
// Output: Open() tries the sound device (OpenAL) and falls back to the null backend when there is none;
// headless runs ask for the null backend. Until Open is called the player uses the null backend, so game code
// can play cues anywhere. Which output is used is logged once per Open.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"

class AudioBackend;
class NullAudioBackend;

enum class AudioOutput { Device, Null };

class AudioPlayer {
public:
    static constexpr int kVoices = 24;
    // What a ducked music keeps of its gain.
    static constexpr float kDuckedGain = 0.2f;

    // Replaces the output; everything playing stops. Volumes and switches are kept.
    static void Open(AudioOutput output = AudioOutput::Device);
    // Releases the output (and the device); the player then runs on a fresh null backend.
    static void Close();
    static std::string backendName();

    static void Play(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);
    // Starts the loop unless that track is already the music; another music stops.
    static void PlayMusic(const MusicTrackPtr& track);
    static void StopMusic();
    static const MusicTrackPtr& music();

    static float soundVolume();
    static void soundVolume(float value);
    static float musicVolume();
    static void musicVolume(float value);
    static bool soundMuted();
    static void soundMuted(bool value);
    static bool musicMuted();
    static void musicMuted(bool value);
    static bool musicDucked();
    static void musicDucked(bool value);
    // The gain the music reaches the output with now.
    static float musicGain();

    static bool paused();
    static void paused(bool value);

    // Sound voices sounding now.
    static int playingVoices();
    // The null backend's record, or null while a device plays.
    static NullAudioBackend* recorder();

    // Back to the start: null backend, volumes 1, nothing muted or ducked, not paused, no music.
    static void Reset();
};
