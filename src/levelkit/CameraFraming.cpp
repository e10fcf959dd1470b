/*
 * Projects world points through a pitched camera and finds the nearest position from which the
 * lot's ground rectangle fits a screen box. FrameLot tries poses, LotInView judges each by the
 * lot's four bordered corners, and Project does the perspective divide for a corner. Nothing is
 * kept between calls.
 */
#include "levelkit/CameraFraming.h"

#include <algorithm>
#include <cmath>

namespace CameraFraming {

std::optional<Vector2> Project(Vector3 point, const CameraPose& camera, float aspect) {
    const Quaternion rotation = Math::Euler(camera.euler);
    const Vector3 d = point - camera.position;
    const float depth = glm::dot(d, rotation * Vector3(0, 0, 1));
    // The divisions below need a positive depth; the margin also drops points almost level with
    // the camera.
    if (depth <= 1e-4f) return std::nullopt;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Math::kDeg2Rad);
    const float x = glm::dot(d, rotation * Vector3(1, 0, 0));
    const float y = glm::dot(d, rotation * Vector3(0, 1, 0));
    return Vector2(x / (depth * tanHalf * aspect), y / (depth * tanHalf));
}

bool LotInView(Vector2 lotSize, const CameraPose& camera, float border, ScreenBox box, float aspect) {
    // Four corners are enough: in front of the camera a flat rectangle projects to a convex shape,
    // which lies in the box when its corners do.
    for (float x : {-border, lotSize.x + border}) {
        for (float z : {-border, lotSize.y + border}) {
            const auto p = Project({x, 0.0f, z}, camera, aspect);
            if (!p || p->x < box.left || p->x > box.right || p->y < box.bottom || p->y > box.top) return false;
        }
    }
    return true;
}

Vector3 FrameLot(Vector2 lotSize, float pitch, float fieldOfView, float border, ScreenBox box, float aspect) {
    CameraPose camera;
    camera.euler = {pitch, 0.0f, 0.0f};
    camera.fieldOfView = fieldOfView;
    const Vector3 back = Math::Euler(camera.euler) * Vector3(0, 0, -1);
    const float span = std::max(lotSize.x, lotSize.y) + 2.0f * border;
    Vector3 best{lotSize.x * 0.5f, 0.0f, 0.0f};
    float bestDistance = 1e9f;
    // Aim at points along the lot's length; for each, the shortest distance that fits, found by bisection.
    for (int i = 0; i <= 40; ++i) {
        const Vector3 target{lotSize.x * 0.5f, 0.0f,
                             -border + (lotSize.y + 2.0f * border) * static_cast<float>(i) / 40.0f};
        float lo = 0.0f, hi = span * 20.0f;
        camera.position = target + back * hi;
        if (!LotInView(lotSize, camera, border, box, aspect)) continue;
        // hi holds a distance that was seen to fit, so the result is taken from hi and not from
        // mid or lo.
        for (int step = 0; step < 40; ++step) {
            const float mid = 0.5f * (lo + hi);
            camera.position = target + back * mid;
            (LotInView(lotSize, camera, border, box, aspect) ? hi : lo) = mid;
        }
        if (hi < bestDistance) {
            bestDistance = hi;
            best = target + back * hi;
        }
    }
    return best;
}

}  // namespace CameraFraming
