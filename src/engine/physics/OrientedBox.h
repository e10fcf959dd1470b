#pragma once
// Box geometry of the physics world, free of any scene: world-space oriented boxes, their axis-aligned
// bounds, the separating-axis overlap test with penetration depth, and ray entry.
//
// Overlap is strict: boxes whose faces only touch, or that interpenetrate by no more than a tolerance, do not
// overlap. Cars parked side by side share faces, and float noise from rotations is far below the tolerance.

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

// Faces this close count as touching, not overlapping.
inline constexpr float kTouchTolerance = 1e-4f;

struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    // A box that contains nothing and overlaps nothing.
    static Aabb Empty();
    bool IsEmpty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    bool IsFinite() const;
    // Touching counts: bounds feed the broadphase, which must not lose candidates.
    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    // Overlap deeper than tolerance on every world axis. Boxes inside bounds that fail this cannot overlap
    // deeper than tolerance either, so it is a cheap early out before the exact test.
    bool OverlapsDeeperThan(const Aabb& other, float tolerance) const {
        return min.x < other.max.x - tolerance && other.min.x < max.x - tolerance &&
               min.y < other.max.y - tolerance && other.min.y < max.y - tolerance &&
               min.z < other.max.z - tolerance && other.min.z < max.z - tolerance;
    }
};

struct OrientedBox {
    Vector3 center{0.0f};
    // Orthonormal; the box's local x, y and z in world space.
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 halfExtents{0.0f};

    // A box of local centre and size on an object with this local-to-world matrix and world rotation: each
    // half extent is scaled by the length of its matrix column (negative sizes count as positive; shear from
    // non-uniform parents is ignored, the box stays a box).
    static OrientedBox FromTransform(const Matrix4& localToWorld, Quaternion worldRotation, Vector3 localCenter,
                                     Vector3 localSize);
    static OrientedBox FromRotation(Vector3 center, Vector3 halfExtents, Quaternion rotation);

    Aabb Bounds() const;
    bool IsFinite() const;
};

struct BoxPenetration {
    // Overlap along the axis of least penetration.
    float depth = 0.0f;
    // Unit; points from the second box toward the first, so moving the first by normal × depth separates
    // them.
    Vector3 normal{0.0f};
};

// True when the boxes overlap by more than tolerance on every separating axis. On overlap, the axis of least
// penetration goes to *penetration when given.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b, BoxPenetration* penetration = nullptr,
                  float tolerance = kTouchTolerance);

struct RayBoxHit {
    float distance = 0.0f;
    // Unit outward normal of the face the ray enters through.
    Vector3 normal{0.0f};
};

// Where the ray enters the box within maxDistance. A ray that starts inside the box does not hit it, and a
// box without thickness is hit where the ray crosses it.
std::optional<RayBoxHit> RaycastBox(const OrientedBox& box, const Ray& ray, float maxDistance);
