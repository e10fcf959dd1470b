#pragma once
// Plays keyframed clips on an object and its children: each track moves one transform (named by its path from
// the animator's object, "" for the object itself) through keyed local positions, euler angles or scales, and
// a clip may call events at given times. Clips are shared data; triggers name which clip to play:
//   animator->AddClip(hitClip); animator->BindTrigger("Collided Trigger", "Hit"); ...
//   animator->SetTrigger(id);
// A clip started by Play or a trigger runs from its start at once; when a non-looping clip ends, the default
// clip (if any) takes over, otherwise the pose of the last key stays.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
    float time = 0.0f;
    Vector3 value{0.0f};
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;  // ascending time
    bool smooth = false;         // ease in and out between keys instead of straight lines
};

struct AnimationEvent {
    float time = 0.0f;
    std::function<void(GameObject& animated)> call;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // The track's value at time t (clamped to the keys).
    static Vector3 Sample(const AnimationTrack& track, float t);
};

class Animator : public Behaviour {
public:
    // The same number for the same name; look trigger ids up once.
    static int StringToHash(std::string_view name);

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void BindTrigger(std::string_view trigger, std::string_view clipName);
    // Played when the object becomes active and after a non-looping clip ends.
    void defaultClip(std::string_view clipName);

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    // Plays the clip of that name from its start; unknown names are logged and change nothing.
    void Play(std::string_view clipName);
    void Stop();

    bool isPlaying() const { return current_ != nullptr; }
    // The playing clip's name, or empty.
    std::string currentClip() const { return current_ ? current_->name : std::string(); }
    float normalizedTime() const;
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    // UI animations often run while the game clock is paused.
    bool unscaledTime() const { return unscaledTime_; }
    void unscaledTime(bool value) { unscaledTime_ = value; }

    // Advances the playing clip; Update calls this with the frame's time.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Binding {
        const AnimationTrack* track;
        WeakRef<GameObject> target;
    };

    void Enter(const AnimationClip* clip);
    void StartDefault();
    void Apply(float time);
    void FireEvents(float from, float to);

    std::unordered_map<int, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<int, int> triggers_;
    int defaultClip_ = -1;
    const AnimationClip* current_ = nullptr;
    std::vector<Binding> bindings_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
};
