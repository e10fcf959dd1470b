#pragma once
// The coin a leaving car earns and the win panel rains: a flat gold disc with a raised rim and a star on both
// faces. Origin at its centre, axis along y (lying flat, as it rests on the floor); the car's coin animation
// turns it 90 degrees about x to face the camera. One unit = one grid cell. Coloured per vertex.

#include "art/EnvironmentPalette.h"
#include "engine/render/MeshData.h"

namespace CoinModel {

inline constexpr float kRadius = 0.5f;
inline constexpr float kThickness = 0.14f;

MeshData Build(EnvironmentSkin skin);

}  // namespace CoinModel
