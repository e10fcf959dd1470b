#pragma once
// The physics world as the game sees it: ray casts, overlap tests, the layer collision matrix and gravity.
// The frame calls Simulate once per fixed step, after FixedUpdate.
//
// A step finds the pairs of colliders that began to overlap and, once the whole step is done, tells both
// parties: two solid colliders with a body on at least one side get OnCollisionEnter; a trigger and a
// collider with a body on at least one side get OnTriggerEnter. A pair is told once per touch: it is tracked
// until it separates, then a later overlap tells it again. Faces that only touch are not a contact. Pairs
// whose layers must not collide, colliders of one body, disabled colliders, inactive and destroyed objects
// take no part. Handlers run after the step, so they may move, disable or destroy anything; a party that got
// disabled or destroyed by an earlier handler is not told any more.
//
// Queries read the colliders where they stand at the moment of the call.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

class BoxCollider;
class Rigidbody;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    // The hit collider's body, or null.
    Rigidbody* rigidbody = nullptr;
    // The body's transform, or the collider's when it has no body.
    Transform* transform = nullptr;
    Vector3 point{0.0f};
    // Outward normal of the face the ray entered through.
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on the mask that the ray enters within maxDistance (a collider the ray starts
    // inside is not hit). Fills hit and returns true on a hit; leaves hit alone otherwise.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider on the mask that overlaps the oriented box (touching faces do not count), in a stable
    // order.
    static std::vector<BoxCollider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion rotation = Quaternion(1, 0, 0, 0),
        int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // The collision matrix: every pair of layers collides until told otherwise. Numbers outside 0..31 are
    // refused with an error in the log.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // False for numbers outside 0..31.
    static bool LayersCollide(int layer1, int layer2);

    static Vector3 gravity();
    static void gravity(Vector3 value);

    // Engine side. One fixed step: moves dynamic bodies, finds new contacts and trigger entries, tells them.
    static void Simulate();
    // Back to an empty world with default settings: no colliders, no contacts, default layer names, every
    // layer pair colliding, standard gravity. Colliders that still exist rejoin when they are next enabled.
    static void Reset();
};
