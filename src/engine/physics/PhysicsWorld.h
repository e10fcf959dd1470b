#pragma once
// The engine side of physics: the registry of colliders and bodies, the fixed step and the queries behind
// Physics. Colliders and bodies enrol themselves when they become active and enabled and leave when they stop
// being so or die; game code uses Physics.
//
// A step, in order:
//   1. dynamic bodies integrate gravity and forces and move;
//   2. colliders whose transform, shape, layer or body changed since the last step are marked changed, and
//      their world boxes are refreshed and moved in the broadphase grid (boxes are cached against
//      Transform::version, so a parked car costs one comparison);
//   3. tracked contacts of changed colliders are checked again, and end once the pair separates or may no
//      longer collide;
//   4. changed colliders query the grid for new contacts, which are tracked and queued;
//   5. dynamic bodies are pushed out of the solid colliders they are in;
//   6. the queue is dispatched, each party checked again just before it is told.
// Nothing outside the world runs during 1 to 5, so nothing can change under it.

#include <vector>

#include "engine/physics/OrientedBox.h"
#include "engine/physics/Ray.h"

class BoxCollider;
class GameObject;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld {
public:
    static void Add(BoxCollider& collider);
    static void Remove(BoxCollider& collider);
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    // The collider's centre, size or trigger flag changed.
    static void ShapeChanged(BoxCollider& collider);
    // Colliders on the object and below it look up their body again before the next step.
    static void BodiesChanged(GameObject& object);

    static void Step(float deltaTime);
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit);
    static std::vector<BoxCollider*> Overlap(const OrientedBox& box, int layerMask, bool includeTriggers);
    static void Reset();

    // Diagnostics for tests and benchmarks.
    static int colliderCount();
    static int contactCount();

    // How far a dynamic body is left inside what it rests on, so that the contact lasts instead of breaking
    // and starting again every other step.
    static constexpr float kRestingDepth = 0.005f;
};
