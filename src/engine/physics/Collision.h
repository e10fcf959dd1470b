#pragma once
// What a contact handler is told: the other party and where they met. Each party gets its own view, so
// "other" and the normal's direction are always seen from the receiver.

#include <vector>

#include "engine/core/Math.h"

class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    // Middle of the region where the boxes overlap.
    Vector3 point{0.0f};
    // Unit; points from the other collider toward the receiver's (the way the receiver would be pushed out).
    Vector3 normal{0.0f};
    // Negative: minus the depth of the overlap along the normal.
    float separation = 0.0f;
    BoxCollider* thisCollider = nullptr;
    BoxCollider* otherCollider = nullptr;
};

struct Collision {
    // The other party's collider and its object.
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // The other party's body, or null for a collider without one.
    Rigidbody* rigidbody = nullptr;
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};
