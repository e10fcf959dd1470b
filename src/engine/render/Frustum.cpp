/*
 * Builds the six planes by adding and subtracting matrix rows, then rejects a box as soon as it
 * lies wholly outside one of them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // glm indexes column first, so a row gathers one component from each column.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    for (Vector4& p : f.planes) {
        const float length = glm::length(Vector3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The box's half size along the normal: extents (1, 2, 3) with normal (0, 1, 0) reach 2.
        const float reach =
            std::abs(n.x) * box.extents.x + std::abs(n.y) * box.extents.y + std::abs(n.z) * box.extents.z;
        if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}
