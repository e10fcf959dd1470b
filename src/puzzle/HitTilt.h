#pragma once
// The tilt a hit car or obstacle plays: its body swings through the tuning's collision phases one after
// another, each eased from where the last one ended, and then settles back to the pose it had.

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Transform;

namespace HitTilt {

// The object's yaw rounded to whole degrees in [0, 360), so quarter turns compare exactly.
float WholeYaw(const Transform& transform);
// (xr, 0, zr) for a hit along direction on an object with the yaw: the roll and pitch that lean it away.
Vector3 SwingAxes(float yaw, Vector3 direction);
// Phase i aims the body's local euler angles at swing × offset_i + rest. When the tilt ends, played out or
// stopped with its owner's routines, the body is back in its pose and *tilting is false.
Routine Play(Transform* body, Vector3 swing, Vector3 rest, bool* tilting);

}  // namespace HitTilt
