#pragma once
// The body a collider moves with. Contacts need a body on at least one side.
//
// A kinematic body (the default) goes where its transform is put: the game places cars by setting their
// position each physics step, and contacts are found from where they stand. A dynamic body (isKinematic
// false) is moved by the world: its velocity integrates gravity and forces each step, and solid colliders
// that are not dynamic push it out and stop its motion into them (no bounce, no friction, no rotation;
// dynamic bodies pass through each other). Keep a step's travel well under half the thickness of what it must
// not pass through.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody final : public Component {
public:
    struct Desc {
        bool isKinematic = true;
        bool useGravity = true;
        float mass = 1.0f;
    };

    Rigidbody() = default;
    explicit Rigidbody(const Desc& desc);
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value) { isKinematic_ = value; }
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value) { useGravity_ = value; }
    float mass() const { return mass_; }
    // Masses that are not positive and finite are refused with an error in the log.
    void mass(float value);
    // World units per second; only a dynamic body moves by it.
    Vector3 velocity() const { return velocity_; }
    void velocity(Vector3 value) { velocity_ = value; }

    // A force for the next physics step only (ConstantForce keeps one on).
    void AddForce(Vector3 force) { pendingForce_ += force; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool isKinematic_ = true;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    Vector3 velocity_{0.0f};
    Vector3 pendingForce_{0.0f};
    // Slot in the world's body list, or -1.
    int slot_ = -1;
};
