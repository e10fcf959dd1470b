/*
 * Builds world-space boxes and answers two questions about them: whether two overlap and how
 * deeply, and where a ray enters one. Both tests work by projecting onto box axes and stop at the
 * first axis that rules the result out. They rely on the axes being unit length and perpendicular,
 * which the builders get from a rotation.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Radius of the box's projection onto a unit axis.
float ProjectedRadius(const OrientedBox& box, Vector3 axis) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

// Cross products of nearly parallel edges carry only rounding noise; the face axes already cover that case.
constexpr float kMinAxisLengthSquared = 1e-8f;

}  // namespace

Aabb Aabb::Empty() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted limits make IsEmpty true and IsFinite false.
    return {Vector3(inf), Vector3(-inf)};
}

bool Aabb::IsFinite() const { return ::IsFinite(min) && ::IsFinite(max); }

OrientedBox OrientedBox::FromTransform(const Matrix4& localToWorld, Quaternion worldRotation, Vector3 localCenter,
                                       Vector3 localSize) {
    OrientedBox box;
    box.center = Vector3(localToWorld * Vector4(localCenter, 1.0f));
    const glm::mat3 rotation = glm::mat3_cast(worldRotation);
    // Axes come from the rotation, not the matrix columns, so scale cannot stretch them; scale
    // enters only through the extents. A size of 2 under a column of length 3 gives a half extent
    // of 3.
    for (int i = 0; i < 3; ++i) {
        box.axes[i] = rotation[i];
        box.halfExtents[i] = std::fabs(localSize[i]) * glm::length(Vector3(localToWorld[i])) * 0.5f;
    }
    return box;
}

OrientedBox OrientedBox::FromRotation(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    OrientedBox box;
    box.center = center;
    const glm::mat3 r = glm::mat3_cast(rotation);
    for (int i = 0; i < 3; ++i) box.axes[i] = r[i];
    box.halfExtents = glm::abs(halfExtents);
    return box;
}

Aabb OrientedBox::Bounds() const {
    Vector3 extent(0.0f);
    // Sums what each box axis adds to each world axis: half extents of 1 turned 45 degrees about y
    // reach about 1.41 on x and z.
    for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * halfExtents[i];
    return {center - extent, center + extent};
}

bool OrientedBox::IsFinite() const {
    return ::IsFinite(center) && ::IsFinite(halfExtents) && ::IsFinite(axes[0]) && ::IsFinite(axes[1]) &&
           ::IsFinite(axes[2]);
}

// Tries the six face axes, then the nine edge cross products; one separating axis settles it, and
// the output is written only on overlap.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b, BoxPenetration* penetration, float tolerance) {
    const Vector3 offset = b.center - a.center;
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestAxis(0.0f);
    // False when the axis separates the boxes (written so that NaN separates too).
    auto test = [&](Vector3 axis) {
        const float lengthSquared = glm::dot(axis, axis);
        if (lengthSquared < kMinAxisLengthSquared) return true;
        axis /= std::sqrt(lengthSquared);
        const float distance = glm::dot(offset, axis);
        const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::fabs(distance);
        if (!(overlap > tolerance)) return false;
        // Strict, so on a tie the earlier axis wins, and face axes come before edge ones.
        if (overlap < best) {
            best = overlap;
            // Turns the normal from b toward a. Unit cubes with b 0.75 along +x overlap by 1 -
            // 0.75 = 0.25, with normal -x.
            bestAxis = distance > 0.0f ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i]) || !test(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]))) return false;
    if (penetration) *penetration = {best, bestAxis};
    return true;
}

std::optional<RayBoxHit> RaycastBox(const OrientedBox& box, const Ray& ray, float maxDistance) {
    if (ray.direction == Vector3(0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vector3 local = ray.origin - box.center;
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // slabs. With half extent 1, origin -3 and direction +1 on x, it enters at 2 and leaves at 4,
    // with normal -x.
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector3 normal(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float origin = glm::dot(local, box.axes[i]);
        const float direction = glm::dot(ray.direction, box.axes[i]);
        const float half = box.halfExtents[i];
        // A ray parallel to the slab never crosses its faces, and dividing could give infinity or
        // NaN, so only the origin's position counts.
        if (std::fabs(direction) < 1e-12f) {
            if (!(std::fabs(origin) <= half)) return std::nullopt;
            continue;
        }
        float enter = (-half - origin) / direction;
        float leave = (half - origin) / direction;
        // A negative direction meets the far face first, so the two are put in order.
        if (enter > leave) std::swap(enter, leave);
        if (enter > entry) {
            entry = enter;
            normal = direction > 0.0f ? -box.axes[i] : box.axes[i];
        }
        if (leave < exit) exit = leave;
        // Equality passes, which lets a box without thickness be hit.
        if (!(entry <= exit)) return std::nullopt;
    }
    // entry is -inf only when no slab limited it, i.e. the origin lies inside: not a hit either way.
    if (!(entry >= 0.0f) || entry > maxDistance) return std::nullopt;
    return RayBoxHit{entry, normal};
}
