/*
 * Plays the hit burst, adding the particle's own starting angles to those of the hit when it is
 * allowed to turn.
 */
#include "puzzle/ObstacleCollisionParticle.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ObstacleCollisionParticle::Awake() {
    if (particle) initialRotation = particle->transform().localEulerAngles();
}

void ObstacleCollisionParticle::Collide(Vector3 rotation) {
    if (!particle) return;
    if (changeRotation) particle->transform().eulerAngles(rotation + initialRotation);
    particle->Play();
}
