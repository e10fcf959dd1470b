#pragma once
// Car models for the three catalogue sizes, in two skins.
//
// Frames (one unit = one grid cell, y up):
// - Car root: origin at the centre of the footprint on the ground — the point the placement rule puts a car's
//   position at (cell corner + rotation × (Size.x, 0, −Size.y) × 0.5). The nose points along +z, the car's
//   right along +x. Everything stays inside x ∈ [−Size.x/2, Size.x/2], z ∈ [−Size.y/2, Size.y/2] with a small
//   inset, so neighbours parked cell to cell show a gap.
// - Part "body": the child the collision tilt and the give-way nudge animate. It hangs at the root's
//   origin with local euler (0, 90, 0), the yaw the tilt keeps the body at; in its own frame the nose
//   therefore points along −x and the car's right along +z. It carries paint, glass, lights and trim, so the
//   tint, the move flash and the transparent material act on the whole visible car.
// - Part "wheels": all wheels in the root frame; they never tilt.
// Meshes are coloured through CarPalette (white vertex colours, uvs into the palette texture).

#include "art/CarPalette.h"
#include "art/MeshOps.h"
#include "art/Model.h"

// In catalogue order: the car definition at shop index i uses CarType i.
enum class CarType { Compact3x5 = 0, Sedan3x6 = 1, Bus3x9 = 2 };
inline constexpr int kCarTypeCount = 3;

struct CarModel {
    Model model;  // parts "body" and "wheels"
    CarType type = CarType::Compact3x5;
    CarSkin skin = CarSkin::Classic;
    Vector2Int footprint{3, 5};  // cells: width (x), length (z)
    int wheelCount = 0;
    int windowCount = 0;
    Bounds bounds;         // the whole car in the root frame
    Vector3 hitPoint;      // front bumper centre in the root frame; the rear one mirrors z
    Vector3 exhaustPoint;  // tail pipe in the root frame
};

namespace CarModels {

Vector2Int Footprint(CarType type);
const char* Name(CarType type);
// Gap kept between the footprint's edge and the car on each side.
inline constexpr float kInset = 0.19f;

CarModel Build(CarType type, CarSkin skin);

}  // namespace CarModels
