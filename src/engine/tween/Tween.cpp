/*
 * Turns each request into an entry in TweenRunner and returns a handle that holds only its id.
 * Transform tweens are bound to the transform's GameObject, and their end values travel as a
 * Vector4, with w at 0 for vectors. Nothing moves here: the runner reads the start value and
 * advances the tween in its steps.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// The x, y, z, w order must match the order in which the runner unpacks it.
Vector4 PackRotation(Quaternion q) { return Vector4(q.x, q.y, q.z, q.w); }

}  // namespace

Tween Tween::Move(Transform& transform, Vector3 to, float duration) {
    return Tween(
        TweenRunner::Create(TweenRunner::Kind::Position, &transform.gameObject(), Vector4(to, 0), duration));
}

Tween Tween::LocalMove(Transform& transform, Vector3 to, float duration) {
    return Tween(
        TweenRunner::Create(TweenRunner::Kind::LocalPosition, &transform.gameObject(), Vector4(to, 0), duration));
}

// Shortest goes through a quaternion, which the runner slerps: from no rotation, 270 degrees about
// one axis turns 90 the other way. Other modes blend the angles as plain numbers, so going from 0
// to 270 sweeps all 270.
Tween Tween::Rotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) return Rotate(transform, Math::Euler(eulerDegrees), duration);
    return Tween(TweenRunner::Create(TweenRunner::Kind::EulerRotation, &transform.gameObject(),
                                     Vector4(eulerDegrees, 0), duration));
}

Tween Tween::Rotate(Transform& transform, Quaternion to, float duration) {
    return Tween(
        TweenRunner::Create(TweenRunner::Kind::Rotation, &transform.gameObject(), PackRotation(to), duration));
}

Tween Tween::LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) return LocalRotate(transform, Math::Euler(eulerDegrees), duration);
    return Tween(TweenRunner::Create(TweenRunner::Kind::LocalEulerRotation, &transform.gameObject(),
                                     Vector4(eulerDegrees, 0), duration));
}

Tween Tween::LocalRotate(Transform& transform, Quaternion to, float duration) {
    return Tween(TweenRunner::Create(TweenRunner::Kind::LocalRotation, &transform.gameObject(), PackRotation(to),
                                     duration));
}

Tween Tween::Scale(Transform& transform, Vector3 to, float duration) {
    return Tween(
        TweenRunner::Create(TweenRunner::Kind::LocalScale, &transform.gameObject(), Vector4(to, 0), duration));
}

Tween Tween::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3(uniform), duration);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> fn) {
    return Tween(TweenRunner::CreateCall(seconds, std::move(fn), false));
}

// The true flag holds the call until the frame count has risen, while a zero DelayedCall can still
// run at a later step of the same frame.
Tween Tween::NextFrame(std::function<void()> fn) {
    return Tween(TweenRunner::CreateCall(0.0f, std::move(fn), true));
}

int Tween::KillAll(const Object* target, bool complete) { return TweenRunner::KillAll(target, complete); }

// Steps inside a sequence are neither killed nor counted.
int Tween::KillAll(const Transform& transform, bool complete) {
    return TweenRunner::KillAll(&transform.gameObject(), complete);
}
