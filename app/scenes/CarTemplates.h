#pragma once
// The car templates: one per catalogue car type and car skin. A car's root stands at the centre of its
// footprint on the ground, nose +z, on the "Movable" layer, with a kinematic body and a solid box a little
// inside the footprint (so cars parked cell to cell never touch), lifted off the ground so it never meets the
// floor. Its MovableController is wired to the tilting "body" part (local yaw 90), the body's renderer, the
// exhaust at the tail pipe, the hit puff at the front bumper and every paint of the skin.

#include "art/CarModels.h"
#include "engine/core/Template.h"
#include "level/CarTuning.h"

namespace CarTemplates {

// Gap between the footprint's edge and the collider on each side, and the collider's lift off the ground.
inline constexpr float kColliderInset = 0.1f;
inline constexpr float kColliderLift = 0.05f;

Template Make(CarType type, CarSkin skin, CarTuning tuning);

// The collider's size and centre for a footprint and a body height.
Vector3 ColliderSize(Vector2Int footprint, float height);
Vector3 ColliderCenter(float height);

}  // namespace CarTemplates
