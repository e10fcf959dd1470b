#pragma once
// Where the level camera must stand to show a whole lot on a portrait screen, and whether a stored camera
// pose does. The camera follows the game's conventions: euler angles in degrees applied z, x, then y, a
// positive pitch looking down; the field of view is vertical and the horizontal one follows from the aspect.

#include <optional>

#include "engine/core/Math.h"

// The part of the screen the lot must fit in, in normalised device coordinates (-1..1, y up). The defaults
// keep clear of the step and time counters at the top and the prop buttons at the bottom.
struct ScreenBox {
    float left = -0.94f;
    float right = 0.94f;
    float bottom = -0.72f;
    float top = 0.78f;
};

struct CameraPose {
    Vector3 position{0.0f};
    Vector3 euler{55.0f, 0.0f, 0.0f};
    float fieldOfView = 50.0f;
};

namespace CameraFraming {

inline constexpr float kPortraitAspect = 750.0f / 1670.0f;

// Normalised screen position of a world point, or nothing when it is behind the camera.
std::optional<Vector2> Project(Vector3 point, const CameraPose& camera, float aspect = kPortraitAspect);

// True when the lot, grown by `border` on every side (the kerbs), lies inside the box.
bool LotInView(Vector2 lotSize, const CameraPose& camera, float border = 1.0f, ScreenBox box = {},
               float aspect = kPortraitAspect);

// The closest camera position at this pitch and field of view (yaw 0, centred on the lot across) from which
// the lot with its border fits the box.
Vector3 FrameLot(Vector2 lotSize, float pitch, float fieldOfView, float border = 1.0f, ScreenBox box = {},
                 float aspect = kPortraitAspect);

}  // namespace CameraFraming
