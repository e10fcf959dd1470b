#include "engine/core/Math.h"

#include <cmath>

namespace Math {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod can round a tiny negative up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

Vector3 EulerAngles(Quaternion q) {
    // R = Ry * Rx * Rz: element m[2][1] (row 1, column 2 in math notation) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch ±90°, yaw and roll share one axis; put it all in yaw.
        x = sinX > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace Math
