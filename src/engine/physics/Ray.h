#pragma once
// A half-line for ray casts: an origin and a unit direction. The camera builds these from screen points.

#include <cmath>

#include "engine/core/Math.h"

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero or non-finite direction becomes zero, and such a ray hits nothing.
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(Normalised(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static Vector3 Normalised(Vector3 v) {
        const float length = glm::length(v);
        return std::isfinite(length) && length > 0.0f ? v / length : Vector3(0.0f);
    }
};
