#include "puzzle/HitTilt.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "flow/GameController.h"

namespace {

// Angles read back from a rotation lie in [0, 360); a swing starts from (-180, 180] so it never spins round.
Vector3 Signed180(Vector3 degrees) {
    for (int i = 0; i < 3; ++i)
        if (degrees[i] > 180.0f) degrees[i] -= 360.0f;
    return degrees;
}

// Puts the body back however the tilt ends: played out, or cut short when its owner stops its routines.
struct Settle {
    WeakRef<GameObject> body;
    Vector3 saved;
    bool* tilting;
    ~Settle() {
        if (GameObject* b = body.get()) b->transform().localEulerAngles(saved);
        *tilting = false;
    }
};

}  // namespace

float HitTilt::WholeYaw(const Transform& transform) {
    return Math::Repeat360(std::nearbyint(transform.eulerAngles().y));
}

Vector3 HitTilt::SwingAxes(float yaw, Vector3 direction) {
    const float a = (yaw == 90.0f || yaw == 270.0f) ? 1.0f : -1.0f;
    const float b = (yaw == 0.0f || yaw == 180.0f) ? 1.0f : -1.0f;
    return {direction.z * a, 0.0f, direction.x * b};
}

Routine HitTilt::Play(Transform* body, Vector3 swing, Vector3 rest, bool* tilting) {
    const Vector3 saved = body ? body->localEulerAngles() : Vector3(0.0f);
    const Settle settle{body ? WeakRef<GameObject>(&body->gameObject()) : WeakRef<GameObject>(), saved, tilting};
    Vector3 from = Signed180(saved);
    for (const CollisionData& phase : GameController::GameConfigurations().CollisionData()) {
        const Vector3 to = swing * phase.offset + rest;
        const Ease ease = EaseFromCode(phase.easeFunction);
        Vector3 now = from;
        for (float t = 0.0f; t < phase.duration;) {
            co_await NextFrame();
            t += Time::deltaTime();
            now = from + (to - from) * Evaluate(ease, t / phase.duration);
            if (body) body->localEulerAngles(now);
        }
        from = now;
    }
}
