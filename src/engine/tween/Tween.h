#pragma once
// Tweens: a value carried from where it stands when the tween starts (after its delay, not when it is
// created) to an end value over a duration, along an easing curve (linear unless set).
//
//   Tween::Move(car->transform(), exit, 0.5f).SetEase(Ease::QuadOut).SetDelay(0.2f).OnComplete([] { ... });
//   Tween::Scale(coin->transform(), 0.0f, 0.15f).SetEase(Ease::QuadIn);
//   Tween::To<float>(image, [image] { return image->alpha(); }, [image](float a) { image->alpha(a); }, 0.6f,
//   0.8f); Tween::DelayedCall(0.1f, [] { PlayWinAudio(); }); Tween::DelayedCall(0.0f, [this] { isMoving =
//   false; }).SetUpdate(UpdateType::Fixed).SetTarget(this);
//
// A tween is bound to a target (the GameObject of a transform, or the object given to To/SetTarget) and stops
// silently, without its completion, once the target is destroyed. The completion runs exactly once, when the
// end value has been set. Settings are made in the creating statement: a tween joins the runner at the next
// step.

#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"

class Object;
class Transform;

// Settings and control shared by tweens and sequences; each returns the handle for chaining.
template <typename Self>
class TweenControls {
public:
    Self& SetDelay(float seconds) {
        TweenRunner::SetDelay(id_, seconds);
        return Me();
    }
    Self& OnComplete(std::function<void()> fn) {
        TweenRunner::SetOnComplete(id_, std::move(fn));
        return Me();
    }
    // Fixed-step tweens advance by the fixed step only; unscaledTime applies to frame tweens.
    Self& SetUpdate(UpdateType type, bool unscaledTime = false) {
        TweenRunner::SetUpdate(id_, type, unscaledTime);
        return Me();
    }
    // Ties a tween to an object's life (delayed calls and sequences have no target otherwise).
    Self& SetTarget(Object* target) {
        TweenRunner::SetTarget(id_, target);
        return Me();
    }
    // Stops at once; with complete, first jumps to the end: end values set, completions run (sequences run
    // their remaining steps in order). Harmless on a finished tween.
    void Kill(bool complete = false) const { TweenRunner::Kill(id_, complete); }
    // Running or waiting to start.
    bool IsActive() const { return TweenRunner::IsActive(id_); }
    TweenId id() const { return id_; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    TweenId id_;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenControls<Tween> {
public:
    // An inert handle.
    Tween() = default;

    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween Rotate(Transform& transform, Vector3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& transform, Quaternion to, float duration);
    static Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, Quaternion to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);

    // Any float, Vector2, Vector3 or Color (Vector4) through a getter (read once, at the start) and a setter.
    // The target (may be null) is the object whose death ends the tween; neither function is called after it
    // died.
    template <typename T>
    static Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                          std::is_same_v<T, Vector4>,
                      "tweened values are float, Vector2, Vector3 or Color");
        return Tween(TweenRunner::CreateCustom(
            target, [get = std::move(getter)] { return Pack(get()); },
            [set = std::move(setter)](Vector4 v) { set(Unpack<T>(v)); }, Pack(to), duration));
    }

    // Calls fn after the given seconds (0: at the next step).
    static Tween DelayedCall(float seconds, std::function<void()> fn);
    // Calls fn at the first step of the next frame.
    static Tween NextFrame(std::function<void()> fn);

    // Kills every tween and sequence whose target is this object (a transform's target is its GameObject);
    // returns how many.
    static int KillAll(const Object* target, bool complete = false);
    static int KillAll(const Transform& transform, bool complete = false);

    Tween& SetEase(Ease ease) {
        TweenRunner::SetEase(id_, ease);
        return *this;
    }

private:
    friend class Sequence;
    explicit Tween(TweenId id) : TweenControls(id) {}

    static Vector4 Pack(float v) { return Vector4(v, 0, 0, 0); }
    static Vector4 Pack(Vector2 v) { return Vector4(v, 0, 0); }
    static Vector4 Pack(Vector3 v) { return Vector4(v, 0); }
    static Vector4 Pack(Vector4 v) { return v; }
    template <typename T>
    static T Unpack(Vector4 v) {
        if constexpr (std::is_same_v<T, float>)
            return v.x;
        else
            return T(v);
    }
};
