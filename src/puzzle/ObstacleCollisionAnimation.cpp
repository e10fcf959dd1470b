/*
 * Turns a hit direction into one of four animator triggers and fires it. A direction that matches
 * no side gives -1, which Collide drops along with the case of no animator, so callers need not
 * check either.
 */
#include "puzzle/ObstacleCollisionAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace {

// Vectors this close count as equal.
bool Approximately(Vector3 a, Vector3 b) { return glm::length(a - b) < 0.00001f; }

}  // namespace

int ObstacleCollisionAnimation::CollidedTrigger() {
    // Hashed on the first call and kept, so later hits cost no string work.
    static const int id = Animator::StringToHash("Collided Trigger");
    return id;
}

int ObstacleCollisionAnimation::Collided90Trigger() {
    static const int id = Animator::StringToHash("Collided 90 Degrees Trigger");
    return id;
}

int ObstacleCollisionAnimation::Collided180Trigger() {
    static const int id = Animator::StringToHash("Collided 180 Degrees Trigger");
    return id;
}

int ObstacleCollisionAnimation::Collided270Trigger() {
    static const int id = Animator::StringToHash("Collided 270 Degrees Trigger");
    return id;
}

void ObstacleCollisionAnimation::Awake() {
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

// The tolerance absorbs the rounding of a rotated direction: (-1, 0, 0.000001) still picks the 90
// degree trigger, while a diagonal such as (0.7, 0, 0.7) gives -1.
int ObstacleCollisionAnimation::TriggerFor(Vector3 direction) {
    if (Approximately(direction, {0.0f, 0.0f, -1.0f})) return Collided180Trigger();
    if (Approximately(direction, {0.0f, 0.0f, 1.0f})) return CollidedTrigger();
    if (Approximately(direction, {-1.0f, 0.0f, 0.0f})) return Collided90Trigger();
    if (Approximately(direction, {1.0f, 0.0f, 0.0f})) return Collided270Trigger();
    return -1;
}

void ObstacleCollisionAnimation::Collide(Vector3 direction) {
    const int trigger = TriggerFor(direction);
    if (animator && trigger != -1) animator->SetTrigger(trigger);
}
