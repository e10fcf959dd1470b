#pragma once
// The shared looks of the game scene's objects: materials, particle effects and the uploaded models of the
// car and obstacle skins. Built on first use and shared by every template copy, so colour variants and
// pooled copies never add materials or meshes, and cars of one type draw in one instanced batch.
//
// The textures and meshes stay valid across render devices (they upload again on a new one).

#include <memory>
#include <vector>

#include "art/CarModels.h"
#include "art/EnvironmentPalette.h"
#include "art/ObstacleModels.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/ModelPrefab.h"

class Material;
class Mesh;

namespace GameLooks {

// Every colour variant of a car skin, one material each, all sampling the skin's palette atlas.
const std::vector<std::shared_ptr<Material>>& CarPaints(CarSkin skin);
// Obstacles, scenery, roads and coins: colour per vertex under the lit shader.
std::shared_ptr<Material> VertexColored();
// What a transparent car wears.
std::shared_ptr<Material> Hyaline();
// The lot's parking pattern over the strips' asphalt ("_Tiling" and "_BlendCoef" go per renderer).
std::shared_ptr<Material> LotPattern(EnvironmentSkin skin);

const CarModel& CarArt(CarType type, CarSkin skin);
const ModelPrefab& Car(CarType type, CarSkin skin);
const ObstacleModel& ObstacleArt(ObstacleType type, EnvironmentSkin skin);
const ModelPrefab& Obstacle(ObstacleType type, EnvironmentSkin skin);
std::shared_ptr<Mesh> Coin(EnvironmentSkin skin);

// A burst of sparks (hits), a puff of dust at a bumper (car hits), a trail of exhaust (leaving cars).
ParticleSettings Sparks();
ParticleSettings HitPuff();
ParticleSettings Exhaust();

}  // namespace GameLooks
