/*
 * Enters the body in the physics world while it is enabled, and after each change has the
 * colliders on and below its object look up their body again.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

Rigidbody::Rigidbody(const Desc& desc) : isKinematic_(desc.isKinematic), useGravity_(desc.useGravity) {
    mass(desc.mass);
}

Rigidbody::~Rigidbody() { PhysicsWorld::Remove(*this); }

void Rigidbody::mass(float value) {
    // Written as a negated comparison so that NaN is refused too; the previous mass stays.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Rigidbody mass must be positive and finite; " + std::to_string(value) + " is ignored");
        return;
    }
    mass_ = value;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Add(*this);
    PhysicsWorld::BodiesChanged(gameObject());
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Remove(*this);
    PhysicsWorld::BodiesChanged(gameObject());
}
