/*
 * Stores a box as centre and half-size and grows it through its min and max corners, with negative
 * extents marking a box that holds nothing.
 */
#include "engine/render/Bounds.h"

#include <cmath>

// Zero extents are a valid single point, so emptiness needs a negative value.
Bounds Bounds::Empty() {
    Bounds b;
    b.extents = Vector3(-1.0f);
    return b;
}

void Bounds::Encapsulate(Vector3 point) {
    if (empty()) {
        center = point;
        extents = Vector3(0.0f);
        return;
    }
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 d = glm::abs(other.center - center);
    const Vector3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// Absolute values keep a rotation from cancelling extents: a quarter turn about z takes (2, 1, 0)
// to (1, 2, 0). An empty box is returned as it is, since this sum would lose its negative mark.
Bounds Bounds::Transformed(const Matrix4& m) const {
    if (empty()) return *this;
    // The extents of the transformed box are the absolute linear part applied to the extents.
    Bounds out;
    out.center = Vector3(m * Vector4(center, 1.0f));
    for (int row = 0; row < 3; ++row)
        out.extents[row] =
            std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y + std::abs(m[2][row]) * extents.z;
    return out;
}
