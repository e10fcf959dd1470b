#pragma once
// An axis-aligned box in world or mesh space: what culling, shadow fitting and transparent sorting work on.

#include <limits>

#include "engine/core/Math.h"

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis

    Bounds() = default;
    Bounds(Vector3 middle, Vector3 size) : center(middle), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }
    // Grows from nothing: the first Encapsulate sets the box.
    static Bounds Empty();

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool empty() const { return extents.x < 0.0f; }

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The box around this one after an affine transform.
    Bounds Transformed(const Matrix4& matrix) const;
};
