/*
 * Connects a box collider to the physics world. Shape setters store the new value before reporting
 * the change, while the enabled flag goes through Lifecycle, and the enable and disable hooks add
 * and remove the collider.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

BoxCollider::~BoxCollider() { PhysicsWorld::Remove(*this); }

void BoxCollider::center(Vector3 value) {
    center_ = value;
    PhysicsWorld::ShapeChanged(*this);
}

void BoxCollider::size(Vector3 value) {
    size_ = value;
    PhysicsWorld::ShapeChanged(*this);
}

void BoxCollider::isTrigger(bool value) {
    isTrigger_ = value;
    PhysicsWorld::ShapeChanged(*this);
}

void BoxCollider::enabled(bool value) {
    // Setting the value it already has stops here, so Lifecycle is refreshed only on a real
    // change.
    if (enabled_ == value) return;
    enabled_ = value;
    Lifecycle::RefreshComponent(*this);
}

bool BoxCollider::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

Rigidbody* BoxCollider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

// Built from the current transform on each call, so no box is kept here to go stale.
OrientedBox BoxCollider::worldBox() const {
    const Transform& t = transform();
    return OrientedBox::FromTransform(t.localToWorldMatrix(), t.rotation(), center_, size_);
}

void BoxCollider::OnEnable() { PhysicsWorld::Add(*this); }

void BoxCollider::OnDisable() { PhysicsWorld::Remove(*this); }
