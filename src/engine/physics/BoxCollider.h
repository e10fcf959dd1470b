#pragma once
// A box that takes part in physics: solid (contacts, ray casts, overlap tests) or a trigger (entry events,
// and still seen by ray casts and overlap tests unless they ask to skip triggers). Centre and size are in the
// object's local space and follow its world position, rotation and scale. The collider is in the world while
// it is enabled on an object active in the hierarchy; disabling or destroying it takes it out and forgets its
// contacts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/OrientedBox.h"

class Rigidbody;

class BoxCollider final : public Component {
public:
    struct Desc {
        Vector3 center{0.0f};
        Vector3 size{1.0f};
        bool isTrigger = false;
    };

    BoxCollider() = default;
    explicit BoxCollider(const Desc& desc) : center_(desc.center), size_(desc.size), isTrigger_(desc.isTrigger) {}
    ~BoxCollider() override;

    Vector3 center() const { return center_; }
    void center(Vector3 value);
    Vector3 size() const { return size_; }
    void size(Vector3 value);
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const override;

    // The body this collider moves with: a Rigidbody on its object or the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // The box in world space as it stands now.
    OrientedBox worldBox() const;
    Aabb bounds() const { return worldBox().Bounds(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
    bool isTrigger_ = false;
    bool enabled_ = true;
    // Slot in the world, or -1 while the collider is out of it.
    int slot_ = -1;
};
