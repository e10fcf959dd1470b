/*
 * Plays one clip at a time: Play, a trigger or the default clip leads to Enter, which looks up
 * each track's target once and keeps the pairs in bindings_. Advance then moves time_, writes the
 * sampled values to those targets and fires the events the step has passed. Clip names and trigger
 * names share one id table, and both maps are keyed by its ids. Event callbacks may start or stop
 * clips in the middle of a step, so current_ is compared again after they run.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

void Write(Transform& t, AnimatedProperty property, Vector3 value) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            t.localPosition(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            t.localEulerAngles(value);
            break;
        case AnimatedProperty::LocalScale:
            t.localScale(value);
            break;
    }
}

}  // namespace

// Times outside the keys take the nearest end value, and a track without keys gives zero. With
// keys 0 at time 0 and 10 at time 2, t = 0.5 gives u = 0.25 and the value 2.5; smooth turns u into
// 0.15625 and the value into 1.5625.
Vector3 AnimationClip::Sample(const AnimationTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return Vector3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two checks above rule out both ends of the list, so
    // next and next - 1 are valid keys.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    if (track.smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

// Ids are handed out from 0 in order of first use, not computed from the text, so they can differ
// between runs and must not be saved. The -1 in defaultClip_ therefore matches no name.
int Animator::StringToHash(std::string_view name) {
    static std::unordered_map<std::string, int> ids;
    const auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()));
    return it->second;
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    auto& slot = clips_[StringToHash(clip->name)];
    // current_ and the tracks in bindings_ are raw pointers into the clip, so playback stops
    // before the slot lets go of it.
    if (slot && slot.get() == current_) Stop();
    slot = std::move(clip);
}

void Animator::BindTrigger(std::string_view trigger, std::string_view clipName) {
    triggers_[StringToHash(trigger)] = StringToHash(clipName);
}

void Animator::defaultClip(std::string_view clipName) {
    defaultClip_ = StringToHash(clipName);
    // If the named clip has not been added yet nothing starts here, and AddClip does not start it
    // later either; it waits for the next OnEnable or the end of another clip.
    if (!current_ && isActiveAndEnabled()) StartDefault();
}

void Animator::StartDefault() {
    if (const auto clip = clips_.find(defaultClip_); clip != clips_.end()) Enter(clip->second.get());
}

void Animator::SetTrigger(int id) {
    const auto it = triggers_.find(id);
    if (it == triggers_.end()) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no clip for this trigger");
        return;
    }
    const auto clip = clips_.find(it->second);
    if (clip == clips_.end()) {
        Log::Warning("Animator on '" + gameObject().name() + "': the trigger's clip is missing");
        return;
    }
    Enter(clip->second.get());
}

void Animator::Play(std::string_view clipName) {
    const auto clip = clips_.find(StringToHash(clipName));
    if (clip == clips_.end()) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no clip '" + std::string(clipName) + "'");
        return;
    }
    Enter(clip->second.get());
}

void Animator::Stop() {
    current_ = nullptr;
    bindings_.clear();
}

float Animator::normalizedTime() const {
    return current_ && current_->length > 0.0f ? time_ / current_->length : 0.0f;
}

void Animator::OnEnable() { StartDefault(); }

void Animator::Update() { Advance(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Enter(const AnimationClip* clip) {
    current_ = clip;
    time_ = 0.0f;
    bindings_.clear();
    for (const AnimationTrack& track : clip->tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target) {
            Log::Warning("Animator on '" + gameObject().name() + "': clip '" + clip->name + "' animates '" +
                         track.path + "', which is not there");
            continue;
        }
        bindings_.push_back({&track, WeakRef<GameObject>(&target->gameObject())});
    }
    Apply(0.0f);
    // FireEvents leaves out its lower bound, so -1 is passed to include an event at time 0.
    FireEvents(-1.0f, 0.0f);
}

void Animator::Advance(float dt) {
    if (!current_ || dt <= 0.0f) return;
    const AnimationClip* clip = current_;
    const float length = std::max(clip->length, 0.0f);
    const float from = time_;
    time_ += dt * speed_;
    if (time_ < length) {
        Apply(time_);
        FireEvents(from, time_);
        return;
    }
    if (clip->loop && length > 0.0f) {
        // A wrap fires in two parts. With length 1, time 0.9 and a step of 0.3, events in (0.9, 1]
        // fire first, time_ becomes 0.2, and then events from 0 to 0.2 fire.
        FireEvents(from, length);
        time_ = std::fmod(time_, length);
        Apply(time_);
        FireEvents(-1.0f, time_);
        return;
    }
    Apply(length);
    FireEvents(from, length);
    // An event may have started another clip; only an untouched clip hands over to the default.
    if (current_ != clip) return;
    Stop();
    // A default clip that does not loop is not restarted by its own end; it rests in its last
    // pose.
    if (const auto next = clips_.find(defaultClip_); next != clips_.end() && next->second.get() != clip)
        StartDefault();
}

void Animator::Apply(float time) {
    for (const Binding& b : bindings_)
        if (GameObject* target = b.target.get())
            Write(target->transform(), b.track->property, AnimationClip::Sample(*b.track, time));
}

// Fires events later than from and up to and including to, so neighbouring steps do not fire the
// same one twice. It gives up once a callback has changed the current clip.
void Animator::FireEvents(float from, float to) {
    const AnimationClip* clip = current_;
    for (const AnimationEvent& e : clip->events) {
        if (e.time > from && e.time <= to && e.call) {
            e.call(gameObject());
            if (current_ != clip) return;
        }
    }
}
