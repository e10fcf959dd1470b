/*
 * Computes how far a point lies from the outline of basic 2D shapes, negative inside. The
 * functions keep no state, so they can be called in any order; StarPoints makes vertices for
 * Polygon, and Rotate moves the sample point before another shape is evaluated.
 */
#include "art/Sdf.h"

#include <algorithm>
#include <cmath>

namespace Sdf {

float Circle(Vector2 p, Vector2 center, float radius) { return glm::length(p - center) - radius; }

float Ellipse(Vector2 p, Vector2 center, Vector2 radii) {
    const Vector2 q = (p - center) / radii;
    const float k = glm::length(q);
    // At the centre the estimate below would be 0 / 0; the nearest outline point is one smaller
    // radius away.
    if (k <= 0.0f) return -std::min(radii.x, radii.y);
    // First-order estimate: the scaled distance divided by the gradient's length.
    const float k1 = glm::length(q / radii);
    // On an axis this is exact: radii (4, 2) and an offset of (6, 0) give k = 1.5, k1 = 0.375 and
    // a distance of 2.
    return k * (k - 1.0f) / k1;
}

float Box(Vector2 p, Vector2 center, Vector2 half, float cornerRadius) {
    // Limiting the radius to the smaller half size keeps the inner box, which is grown back by r,
    // from turning inside out.
    const float r = std::min(cornerRadius, std::min(half.x, half.y));
    const Vector2 q = glm::abs(p - center) - half + Vector2(r);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // When both ends coincide the stroke becomes a circle around a.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Too few points count as far outside, so nothing is drawn.
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        // Nearest point on the edge, compared as a squared distance until the final root.
        // Consecutive vertices must differ, since this divides by the edge's squared length.
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed by a horizontal ray flips the sign. Using >= at one end and < at the
        // other counts a shared vertex once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Arc(Vector2 p, Vector2 center, float radius, float halfWidth, float fromDegrees, float toDegrees) {
    const float band = std::fabs(glm::length(p - center) - radius) - halfWidth;
    // Keep the part between the two rays: distance to the wedge, with rounded caps at the ends.
    const Vector2 d = p - center;
    float angle = std::atan2(d.y, d.x) * Math::kRad2Deg;
    const float mid = (fromDegrees + toDegrees) * 0.5f, span = (toDegrees - fromDegrees) * 0.5f;
    // Folds the angle to within 180 degrees of the middle, so ranges past 360 work: for 300 to
    // 420, a point at 10 becomes 10 from the middle and lies inside the span of 60.
    angle = std::remainder(angle - mid, 360.0f);
    if (std::fabs(angle) <= span) return band;
    const float end = (angle > 0 ? mid + span : mid - span) * Math::kDeg2Rad;
    const Vector2 cap = center + Vector2(std::cos(end), std::sin(end)) * radius;
    return glm::length(p - cap) - halfWidth;
}

std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            (rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * Math::kDeg2Rad;
        // Tips and notches alternate, starting with a tip; five points put a vertex every 36
        // degrees.
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(center + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

Vector2 Rotate(Vector2 p, Vector2 center, float degrees) {
    const float a = -degrees * Math::kDeg2Rad;
    const Vector2 d = p - center;
    return center + Vector2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

}  // namespace Sdf
