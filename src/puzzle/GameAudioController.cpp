#include "puzzle/GameAudioController.h"

#include <optional>

#include "common/PrefKey.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kDelayedCue = 0.1f;

std::optional<SoundSet>& Set() {
    static std::optional<SoundSet> sounds;
    return sounds;
}

// Last accepted moment of each rapid-series cue, on the unscaled clock; negative: never.
struct SeriesTimes {
    double vibration = -1.0;
    double coin = -1.0;
    double bounceSpawn = -1.0;
    double bounceHide = -1.0;
};
SeriesTimes series;

// True (and the moment taken) when the previous cue of the series is at least the gap ago.
bool TakeSeriesSlot(double& last) {
    const double now = Time::unscaledTimeAsDouble();
    // A clock that went back belongs to a new run.
    if (last >= 0.0 && now >= last && now - last < GameAudioController::kSeriesGap) return false;
    last = now;
    return true;
}

void Play(const AudioClipPtr& clip, float pitch = 1.0f) {
    if (GameAudioController::SoundOn()) AudioPlayer::Play(clip, 1.0f, pitch);
}

// The setting is read when the cue is asked for, not when the delayed clip starts.
void PlayLater(AudioClipPtr clip) {
    Tween::DelayedCall(kDelayedCue, [clip = std::move(clip)] { AudioPlayer::Play(clip); });
}

}  // namespace

bool GameAudioController::SoundOn() { return TypedPrefs::GetFloat(PrefKey::Volume, 1.0f) != 0.0f; }

bool GameAudioController::VibrationOn() { return TypedPrefs::GetInt(PrefKey::Vibration, 1) != 0; }

const SoundSet& GameAudioController::Sounds() {
    if (!Set()) Set() = ClipSynth::BuildSoundSet();
    return *Set();
}

void GameAudioController::SetSounds(SoundSet sounds) { Set() = std::move(sounds); }

void GameAudioController::Reset() { series = SeriesTimes{}; }

void GameAudioController::PlayObstacleHitAudio() { Play(Sounds().obstacleHit); }

void GameAudioController::PlayHornShortAudio() {
    if (!SoundOn()) return;
    AudioPlayer::Play(Sounds().obstacleHit);
    PlayLater(Sounds().hornShort);
}

void GameAudioController::VibrateShort() {
    if (!VibrationOn() || !TakeSeriesSlot(series.vibration)) return;
    Vibration::Vibrate(kShortVibrationMs);
}

void GameAudioController::PlayDrivingAwayAudio() { Play(Sounds().drivingAway); }

void GameAudioController::PlayFinishAudio() { Play(Sounds().finish); }

void GameAudioController::PlayFinalCoinCollect(float pitch) {
    if (!SoundOn() || !TakeSeriesSlot(series.coin)) return;
    Play(Sounds().coin, pitch);
}

void GameAudioController::PlayButtonAudio() { Play(Sounds().button); }

void GameAudioController::PlayWinAudio() {
    if (SoundOn()) PlayLater(Sounds().win);
}

void GameAudioController::PlayLoseAudio() {
    if (SoundOn()) PlayLater(Sounds().lose);
}

void GameAudioController::PlayBounceSpawnAudio(float pitch) {
    if (!SoundOn() || !TakeSeriesSlot(series.bounceSpawn)) return;
    Play(Sounds().bounceSpawn, pitch);
}

void GameAudioController::PlayBounceHideAudio(float pitch) {
    if (!SoundOn() || !TakeSeriesSlot(series.bounceHide)) return;
    Play(Sounds().bounceHide, pitch);
}
