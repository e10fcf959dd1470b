#pragma once
// The six catalogue obstacles, in each environment skin.
//
// Frames (one unit = one grid cell, y up): the root's origin is the centre of the footprint on the ground,
// where the placement rule puts an obstacle (as for cars). At yaw 0 the footprint's width Size.x runs along x
// and its length Size.y along z; the model keeps a small inset inside it. Part "body" is the child the hit
// tilt animates (local yaw 0, pivot on the ground at the centre); a part hinged on the body ("lid", "flap")
// can be swung by the animator's hit clips. Colours are per vertex from the skin's EnvironmentPalette.

#include "art/EnvironmentPalette.h"
#include "art/MeshOps.h"
#include "art/Model.h"

// In catalogue order: the obstacle definition at shop index i uses ObstacleType i.
enum class ObstacleType { Bollard3x1 = 0, ConcreteFence3x1, FireHydrant1x1, MailBox2x2, RoadCone2x2, TrashBin2x2 };
inline constexpr int kObstacleTypeCount = 6;

struct ObstacleModel {
    Model model;  // part "body", and for some a hinged part under it
    ObstacleType type = ObstacleType::Bollard3x1;
    EnvironmentSkin skin = EnvironmentSkin::Day;
    Vector2Int footprint{1, 1};
    Bounds bounds;  // the whole obstacle in the root frame
};

namespace ObstacleModels {

inline constexpr float kInset = 0.08f;

Vector2Int Footprint(ObstacleType type);
const char* Name(ObstacleType type);
ObstacleModel Build(ObstacleType type, EnvironmentSkin skin);

}  // namespace ObstacleModels
