#pragma once
// The obstacle templates of an environment skin, by shop index: the six catalogue obstacles (0..5, the art's
// ObstacleType order) and the retractable bollard (6), a bollard whose post sinks into the ground and rises
// again by the step cycle of its catalogue definition. An obstacle's root stands at the centre of its
// footprint on layer 9, with its ObstacleController, its blocking box a little inside the footprint, and the
// tilting "body" part. Obstacles that can show it carry a hit animation (the bin's lid, the post box's flap
// swing open away from the hit) and sparks turned back toward the car; the cone only tilts.

#include <memory>

#include "art/EnvironmentPalette.h"
#include "engine/core/Template.h"

struct Obstacle;

namespace ObstacleTemplates {

inline constexpr int kRetractableBollard = 6;
inline constexpr int kCount = 7;
inline constexpr float kColliderInset = 0.05f;

// The template for a shop index in the skin; `definition` gives a moving obstacle its step cycle (its
// catalogue entry). An index outside 0..6 gives an empty template.
Template Make(int shopIndex, EnvironmentSkin skin, std::shared_ptr<const Obstacle> definition);

}  // namespace ObstacleTemplates
