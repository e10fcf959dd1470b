#pragma once
// The six planes of a view volume, taken from a view-projection matrix; answers whether a box may be seen.

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

struct Frustum {
    Vector4 planes[6];  // inward normals: dot(n, p) + w >= 0 inside

    static Frustum FromMatrix(const Matrix4& viewProjection);
    // Conservative: true for every box that touches the volume (and for a few near its corners).
    bool Intersects(const Bounds& box) const;
};
