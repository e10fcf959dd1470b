#pragma once
// Runs every tween, sequence and delayed call. The frame calls StepFixed once per fixed step (before physics)
// and StepFrame once per frame (after routines); game code uses the Tween and Sequence handles instead.
//
// Invariants: tweens live in a pool of slots addressed by (slot, generation) ids, so a handle to a finished
// or killed tween goes inert instead of dangling. A tween created at any moment joins the lists at the start
// of the next step, so a step never walks a list that grows under it, and one created in a callback during a
// step starts on the next one. Finished tweens are marked during a walk and freed after it. A step allocates
// nothing once the pool has grown to the number of tweens alive at once.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class Object;

// Which clock advances a tween: the frame (scaled time, or unscaled if asked) or the fixed step.
enum class UpdateType { Frame, Fixed };

// How a rotation to euler angles travels: the shortest way to the end orientation, or angle by angle from the
// current angles (each in [0, 360)) to the given ones, so (0, 360, 0) spins a full turn.
enum class RotateMode { Shortest, Euler };

struct TweenId {
    std::uint32_t slot = ~0u;
    std::uint32_t generation = 0;
};

class TweenRunner {
public:
    static void StepFrame(float dt, float unscaledDt);
    static void StepFixed(float fixedDt);
    // Forgets every tween without running callbacks (a test or scene starting clean). Not from a tween
    // callback.
    static void Reset();
    // Tweens and sequences that are running or waiting to start, not counting those inside sequences.
    static int ActiveCount();

    // What a tween drives; the handles choose it.
    enum class Kind : std::uint8_t {
        Position,
        LocalPosition,
        Rotation,
        LocalRotation,
        EulerRotation,
        LocalEulerRotation,
        LocalScale,
        Custom,
        Call,
        Sequence,
    };

private:
    template <typename>
    friend class TweenControls;
    friend class Tween;
    friend class Sequence;

    static TweenId Create(Kind kind, Object* target, Vector4 to, float duration);
    static TweenId CreateCustom(Object* target, std::function<Vector4()> getter,
                                std::function<void(Vector4)> setter, Vector4 to, float duration);
    // A call after `duration` seconds; with nextFrame, no earlier than the next frame (by Time::frameCount).
    static TweenId CreateCall(float duration, std::function<void()> fn, bool nextFrame);

    static void SetEase(TweenId id, Ease ease);
    static void SetDelay(TweenId id, float seconds);
    static void SetOnComplete(TweenId id, std::function<void()> fn);
    static void SetUpdate(TweenId id, UpdateType type, bool unscaledTime);
    static void SetTarget(TweenId id, Object* target);
    static void Kill(TweenId id, bool complete);
    static bool IsActive(TweenId id);
    static void Append(TweenId sequence, TweenId child);
    static int KillAll(const Object* target, bool complete);
};
