#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using Kind = TweenRunner::Kind;

constexpr std::uint32_t kNone = ~0u;
// Frame and step times are floats: 25 fixed steps of 0.02f sum to a hair under 0.5, and such a tween must
// still end on its 25th step, not one step late.
constexpr double kEndEpsilon = 1e-6;
// Advancing by this runs a tween (and a sequence's remaining steps) to its end at once.
constexpr double kToEnd = std::numeric_limits<double>::infinity();

enum class State : std::uint8_t { Free, Live, Done };

struct Slot {
    std::uint32_t generation = 0;
    State state = State::Free;
    Kind kind = Kind::Call;
    UpdateType update = UpdateType::Frame;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool hasTarget = false;
    bool targetLost = false;
    // In a step list (or in a sequence): settings that choose the list can no longer change.
    bool joined = false;
    // The delay is over and the start value has been read.
    bool started = false;
    WeakRef<Object> target;
    Vector4 from{0.0f};
    Vector4 to{0.0f};
    float delay = 0.0f;
    float duration = 0.0f;
    double waited = 0.0;
    double elapsed = 0.0;
    int firstFrame = 0;
    std::uint32_t parent = kNone;
    // Sequences: the steps in order and the one that runs now.
    std::vector<std::uint32_t> children;
    std::size_t cursor = 0;
    std::function<void()> onComplete;
    std::function<Vector4()> getter;
    std::function<void(Vector4)> setter;
};

struct Runner {
    // A deque keeps every slot where it is while callbacks create more, so references survive a step.
    std::deque<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> pending;
    std::vector<std::uint32_t> frameList;
    std::vector<std::uint32_t> fixedList;
    // Never reset, so a handle kept across Reset cannot match a new tween.
    std::uint32_t lastGeneration = 0;
};

Runner& R() {
    static Runner runner;
    return runner;
}

Slot* Lookup(TweenId id) {
    Runner& r = R();
    if (id.slot >= r.slots.size()) return nullptr;
    Slot& s = r.slots[id.slot];
    return s.state != State::Free && s.generation == id.generation ? &s : nullptr;
}

TweenId Allocate(Kind kind, Object* target, float duration) {
    Runner& r = R();
    std::uint32_t index;
    if (r.freeSlots.empty()) {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    } else {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    Slot& s = r.slots[index];
    std::vector<std::uint32_t> children = std::move(s.children);
    children.clear();
    s = Slot{};
    s.children = std::move(children);  // keeps its capacity: reused sequences do not allocate again
    s.generation = ++r.lastGeneration;
    s.state = State::Live;
    s.kind = kind;
    s.duration = std::max(0.0f, duration);
    s.target = WeakRef<Object>(target);
    s.hasTarget = target != nullptr;
    r.pending.push_back(index);
    return {index, s.generation};
}

void Free(std::uint32_t index) {
    Runner& r = R();
    Slot& s = r.slots[index];
    for (std::uint32_t child : s.children) Free(child);
    s.children.clear();
    s.state = State::Free;
    s.target.reset();
    s.onComplete = nullptr;
    s.getter = nullptr;
    s.setter = nullptr;
    r.freeSlots.push_back(index);
}

// ---- values -----------------------------------------------------------------------------------------------

Quaternion ToQuaternion(Vector4 v) {
    Quaternion q;
    q.x = v.x;
    q.y = v.y;
    q.z = v.z;
    q.w = v.w;
    return q;
}

Vector4 FromQuaternion(Quaternion q) { return Vector4(q.x, q.y, q.z, q.w); }

Transform& TargetTransform(const Slot& s) { return static_cast<GameObject*>(s.target.get())->transform(); }

Vector4 ReadValue(const Slot& s) {
    switch (s.kind) {
        case Kind::Position:
            return Vector4(TargetTransform(s).position(), 0);
        case Kind::LocalPosition:
            return Vector4(TargetTransform(s).localPosition(), 0);
        case Kind::Rotation:
            return FromQuaternion(TargetTransform(s).rotation());
        case Kind::LocalRotation:
            return FromQuaternion(TargetTransform(s).localRotation());
        case Kind::EulerRotation:
            return Vector4(TargetTransform(s).eulerAngles(), 0);
        case Kind::LocalEulerRotation:
            return Vector4(TargetTransform(s).localEulerAngles(), 0);
        case Kind::LocalScale:
            return Vector4(TargetTransform(s).localScale(), 0);
        case Kind::Custom:
            return s.getter();
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
    return Vector4(0.0f);
}

// e is the eased progress; at 1 the end value is set exactly, whatever the rounding of the arithmetic.
void WriteValue(const Slot& s, float e) {
    const Vector4 v = e == 1.0f ? s.to : s.from + (s.to - s.from) * e;
    const auto rotation = [&] {
        return e == 1.0f ? ToQuaternion(s.to) : glm::slerp(ToQuaternion(s.from), ToQuaternion(s.to), e);
    };
    switch (s.kind) {
        case Kind::Position:
            TargetTransform(s).position(Vector3(v));
            break;
        case Kind::LocalPosition:
            TargetTransform(s).localPosition(Vector3(v));
            break;
        case Kind::Rotation:
            TargetTransform(s).rotation(rotation());
            break;
        case Kind::LocalRotation:
            TargetTransform(s).localRotation(rotation());
            break;
        case Kind::EulerRotation:
            TargetTransform(s).eulerAngles(Vector3(v));
            break;
        case Kind::LocalEulerRotation:
            TargetTransform(s).localEulerAngles(Vector3(v));
            break;
        case Kind::LocalScale:
            TargetTransform(s).localScale(Vector3(v));
            break;
        case Kind::Custom:
            s.setter(v);
            break;
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
}

// ---- advancing --------------------------------------------------------------------------------------------

void Finish(Slot& s) {
    s.state = State::Done;
    if (s.targetLost || !s.onComplete) return;
    // Taken out first: the completion may kill, reuse or re-arm this tween, and must run only once.
    std::function<void()> fn;
    fn.swap(s.onComplete);
    fn();
}

// Consumes the delay (and, for next-frame calls, the rest of the creating frame); true once it is over, with
// the time left after it in dt. The start value is read here, when the tween starts.
bool PassDelay(Slot& s, double& dt) {
    s.waited += dt;
    const bool frameDue = dt == kToEnd || Time::frameCount() >= s.firstFrame;
    if (!frameDue || s.waited < s.delay - kEndEpsilon) {
        dt = 0.0;
        return false;
    }
    dt = std::max(0.0, s.waited - s.delay);
    s.started = true;
    if (s.kind != Kind::Call && s.kind != Kind::Sequence) s.from = ReadValue(s);
    return true;
}

void Advance(Slot& s, double& dt);

// Steps run in order; each one's left-over time goes to the next.
void AdvanceSequence(Slot& sequence, double& dt) {
    while (sequence.cursor < sequence.children.size()) {
        Slot& step = R().slots[sequence.children[sequence.cursor]];
        Advance(step, dt);
        if (sequence.state != State::Live) {  // killed from a step's callback
            dt = 0.0;
            return;
        }
        if (step.state == State::Live) return;
        ++sequence.cursor;
    }
    Finish(sequence);
}

// Moves the tween on by dt; when it ends it is marked Done, its completion runs and the unused time stays in
// dt.
void Advance(Slot& s, double& dt) {
    if (s.hasTarget && !s.target) {
        s.targetLost = true;
        Finish(s);
        return;
    }
    if (!s.started && !PassDelay(s, dt)) return;
    if (s.kind == Kind::Sequence) {
        AdvanceSequence(s, dt);
        return;
    }
    s.elapsed += dt;
    const bool ended = s.elapsed >= s.duration - kEndEpsilon;
    WriteValue(s, ended ? 1.0f : Evaluate(s.ease, static_cast<float>(s.elapsed / s.duration)));
    if (!ended) {
        dt = 0.0;
        return;
    }
    dt = std::max(0.0, s.elapsed - s.duration);
    Finish(s);
}

// New tweens join here, at the start of a step, never while a list is being walked.
void JoinPending() {
    Runner& r = R();
    for (std::uint32_t index : r.pending) {
        Slot& s = r.slots[index];
        if (s.parent != kNone) continue;  // taken by a sequence
        if (s.state != State::Live) {
            Free(index);
            continue;
        }
        s.joined = true;
        (s.update == UpdateType::Fixed ? r.fixedList : r.frameList).push_back(index);
    }
    r.pending.clear();
}

void Step(std::vector<std::uint32_t>& list, double dt, double unscaledDt) {
    JoinPending();
    Runner& r = R();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Slot& s = r.slots[list[i]];
        if (s.state != State::Live) continue;
        double time = s.unscaled ? unscaledDt : dt;
        Advance(s, time);
    }
    std::erase_if(list, [&](std::uint32_t index) {
        if (r.slots[index].state == State::Live) return false;
        Free(index);
        return true;
    });
}

bool IsAncestor(std::uint32_t candidate, std::uint32_t index) {
    for (std::uint32_t i = index; i != kNone; i = R().slots[i].parent)
        if (i == candidate) return true;
    return false;
}

}  // namespace

void TweenRunner::StepFrame(float dt, float unscaledDt) { Step(R().frameList, dt, unscaledDt); }

void TweenRunner::StepFixed(float fixedDt) { Step(R().fixedList, fixedDt, fixedDt); }

void TweenRunner::Reset() {
    Runner& r = R();
    const std::uint32_t generation = r.lastGeneration;
    r = Runner{};
    r.lastGeneration = generation;
}

int TweenRunner::ActiveCount() {
    const Runner& r = R();
    int count = 0;
    for (const auto* list : {&r.pending, &r.frameList, &r.fixedList})
        for (std::uint32_t index : *list) {
            const Slot& s = r.slots[index];
            count += s.state == State::Live && s.parent == kNone;
        }
    return count;
}

TweenId TweenRunner::Create(Kind kind, Object* target, Vector4 to, float duration) {
    TweenId id = Allocate(kind, target, duration);
    R().slots[id.slot].to = to;
    return id;
}

TweenId TweenRunner::CreateCustom(Object* target, std::function<Vector4()> getter,
                                  std::function<void(Vector4)> setter, Vector4 to, float duration) {
    TweenId id = Create(Kind::Custom, target, to, duration);
    Slot& s = R().slots[id.slot];
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    return id;
}

TweenId TweenRunner::CreateCall(float duration, std::function<void()> fn, bool nextFrame) {
    TweenId id = Allocate(Kind::Call, nullptr, duration);
    Slot& s = R().slots[id.slot];
    s.onComplete = std::move(fn);
    if (nextFrame) s.firstFrame = Time::frameCount() + 1;
    return id;
}

void TweenRunner::SetEase(TweenId id, Ease ease) {
    if (Slot* s = Lookup(id)) s->ease = ease;
}

void TweenRunner::SetDelay(TweenId id, float seconds) {
    if (Slot* s = Lookup(id)) s->delay = std::max(0.0f, seconds);
}

void TweenRunner::SetOnComplete(TweenId id, std::function<void()> fn) {
    if (Slot* s = Lookup(id); s && s->state == State::Live) s->onComplete = std::move(fn);
}

void TweenRunner::SetUpdate(TweenId id, UpdateType type, bool unscaledTime) {
    Slot* s = Lookup(id);
    if (!s) return;
    if (s->joined && s->update != type) {
        Log::Warning("Tween: the update type is set when the tween is created; the change is ignored");
        return;
    }
    s->update = type;
    s->unscaled = unscaledTime;
}

void TweenRunner::SetTarget(TweenId id, Object* target) {
    if (Slot* s = Lookup(id)) {
        s->target = WeakRef<Object>(target);
        s->hasTarget = target != nullptr;
    }
}

void TweenRunner::Kill(TweenId id, bool complete) {
    Slot* s = Lookup(id);
    if (!s || s->state != State::Live) return;
    if (s->parent != kNone) {
        Log::Warning("Tween: a tween inside a sequence is run by its sequence; kill the sequence instead");
        return;
    }
    if (!complete) {
        s->state = State::Done;
        return;
    }
    double toEnd = kToEnd;
    Advance(*s, toEnd);
}

bool TweenRunner::IsActive(TweenId id) {
    const Slot* s = Lookup(id);
    return s && s->state == State::Live;
}

void TweenRunner::Append(TweenId sequenceId, TweenId childId) {
    Slot* sequence = Lookup(sequenceId);
    Slot* child = Lookup(childId);
    if (!child) return;
    if (!sequence || sequence->kind != Kind::Sequence || sequence->state != State::Live) {
        // The step was made for this sequence; it must not run on its own instead.
        Kill(childId, false);
        return;
    }
    if (child->state != State::Live || child->joined || child->parent != kNone ||
        IsAncestor(childId.slot, sequenceId.slot)) {
        Log::Warning("Tween: only a tween that has not started running can be appended to a sequence");
        return;
    }
    child->parent = sequenceId.slot;
    child->joined = true;
    sequence->children.push_back(childId.slot);
}

int TweenRunner::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    Runner& r = R();
    int count = 0;
    for (auto* list : {&r.pending, &r.frameList, &r.fixedList}) {
        // Completions may create tweens (perhaps on the same target); those are not part of this kill.
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size; ++i) {
            Slot& s = r.slots[(*list)[i]];
            if (s.state != State::Live || s.parent != kNone || s.target.get() != target) continue;
            ++count;
            Kill({(*list)[i], s.generation}, complete);
        }
    }
    return count;
}
