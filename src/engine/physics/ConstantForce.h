#pragma once
// Keeps a force on the Rigidbody of its object: applied at every physics step while this behaviour is
// enabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ConstantForce final : public Behaviour {
public:
    Vector3 force() const { return force_; }
    void force(Vector3 value) { force_ = value; }

private:
    Vector3 force_{0.0f};
};
