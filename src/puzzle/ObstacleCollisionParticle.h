#pragma once
// The optional hit particles of an obstacle: a burst turned toward the hit.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ParticleSystem;

class ObstacleCollisionParticle : public Behaviour {
public:
    ParticleSystem* particle = nullptr;
    bool changeRotation = true;
    Vector3 initialRotation{0.0f};

    // rotation: euler angles of the hit.
    void Collide(Vector3 rotation);

protected:
    void Awake() override;
};
