#pragma once
// The optional hit animation of an obstacle: one of four animator triggers, chosen by the side that was hit
// (a direction in the obstacle's own frame).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Animator;

class ObstacleCollisionAnimation : public Behaviour {
public:
    Animator* animator = nullptr;

    static int CollidedTrigger();
    static int Collided90Trigger();
    static int Collided180Trigger();
    static int Collided270Trigger();

    void Collide(Vector3 direction);
    // The trigger for a direction, or -1 when it is no exact side.
    static int TriggerFor(Vector3 direction);

protected:
    void Awake() override;
};
