/*
 * Makes the game's shared materials, car and obstacle models and coin meshes on first request and
 * hands out the same ones afterwards. Each cache lives in Kept, which is told apart by type and
 * Id; most are maps keyed by skin, or by type and skin. Prefabs are built from the cached model
 * data, so asking for a prefab fills both caches. The particle settings at the end are plain
 * values, made anew on each call.
 */
#include "scenes/GameLooks.h"

#include <map>
#include <utility>

#include "art/CarPalette.h"
#include "art/CoinModel.h"
#include "art/EnvironmentArt.h"
#include "art/ImageTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace GameLooks {

namespace {

// The caches hold GPU resources and are never destroyed: at exit the render device may already be gone.
// Id tells apart caches of the same type.
template <typename T, int Id = 0>
T& Kept() {
    // Two functions that ask for the same T and Id get the same object, so a new cache of a type
    // already in use needs its own Id.
    static T* value = new T();
    return *value;
}

}  // namespace

// The position in the list is the paint number. All paints of a skin share one atlas texture and
// differ in the part of it they show.
const std::vector<std::shared_ptr<Material>>& CarPaints(CarSkin skin) {
    auto& cache = Kept<std::map<CarSkin, std::vector<std::shared_ptr<Material>>>>();
    auto& paints = cache[skin];
    if (!paints.empty()) return paints;
    // The palette slots are sampled at their centres; linear filtering without mipmaps keeps each slot's
    // colour its own.
    const auto atlas = ToTexture(CarPalette::Atlas(skin));
    for (int v = 0; v < CarPalette::PaintCount(skin); ++v) {
        auto paint = Material::Create("Lit", "car paint " + std::to_string(v));
        paint->mainTexture(atlas);
        // Narrows the material to slot v of the atlas.
        paint->SetVector(Shader::MainTexStId(), CarPalette::AtlasScaleOffset(skin, v));
        paints.push_back(std::move(paint));
    }
    return paints;
}

// Has to stay a single instance: the environment picks the renderers for its static batch by
// comparing their material with this pointer.
std::shared_ptr<Material> VertexColored() {
    auto& material = Kept<std::shared_ptr<Material>>();
    if (!material) material = Material::Create("Lit", "vertex coloured");
    return material;
}

// Id 1 keeps this apart from VertexColored's cache, which has the same type; with the default Id
// both would return one material.
std::shared_ptr<Material> Hyaline() {
    auto& material = Kept<std::shared_ptr<Material>, 1>();
    if (!material) {
        material = Material::Create("Lit", "hyaline");
        material->color({0.55f, 0.85f, 1.0f, 0.45f});
        material->transparent(true);
    }
    return material;
}

// One material per skin, shared by the three parking strips of the lot.
std::shared_ptr<Material> LotPattern(EnvironmentSkin skin) {
    auto& cache = Kept<std::map<EnvironmentSkin, std::shared_ptr<Material>>>();
    auto& material = cache[skin];
    if (!material) {
        material = Material::Create("Lot", "parking pattern");
        material->mainTexture(ToTexture(EnvironmentArt::LotPattern(skin), true));
    }
    return material;
}

const CarModel& CarArt(CarType type, CarSkin skin) {
    auto& cache = Kept<std::map<std::pair<CarType, CarSkin>, CarModel>>();
    auto it = cache.find({type, skin});
    // Built only after a failed find, because emplace's arguments would otherwise build the model
    // on every call. The returned reference stays good as the cache grows, since map entries do
    // not move.
    if (it == cache.end()) it = cache.emplace(std::pair(type, skin), CarModels::Build(type, skin)).first;
    return it->second;
}

// The prefab made from CarArt's model, so the first call for a type and skin also builds and keeps
// that model.
const ModelPrefab& Car(CarType type, CarSkin skin) {
    auto& cache = Kept<std::map<std::pair<CarType, CarSkin>, ModelPrefab>>();
    auto it = cache.find({type, skin});
    if (it == cache.end())
        it = cache.emplace(std::pair(type, skin), ModelPrefab(CarArt(type, skin).model, CarModels::Name(type)))
                 .first;
    return it->second;
}

// Keyed by the environment's skin, where cars go by their own.
const ObstacleModel& ObstacleArt(ObstacleType type, EnvironmentSkin skin) {
    auto& cache = Kept<std::map<std::pair<ObstacleType, EnvironmentSkin>, ObstacleModel>>();
    auto it = cache.find({type, skin});
    if (it == cache.end()) it = cache.emplace(std::pair(type, skin), ObstacleModels::Build(type, skin)).first;
    return it->second;
}

// Pairs with ObstacleArt as Car does with CarArt.
const ModelPrefab& Obstacle(ObstacleType type, EnvironmentSkin skin) {
    auto& cache = Kept<std::map<std::pair<ObstacleType, EnvironmentSkin>, ModelPrefab>>();
    auto it = cache.find({type, skin});
    if (it == cache.end())
        it = cache
                 .emplace(std::pair(type, skin),
                          ModelPrefab(ObstacleArt(type, skin).model, ObstacleModels::Name(type)))
                 .first;
    return it->second;
}

std::shared_ptr<Mesh> Coin(EnvironmentSkin skin) {
    auto& cache = Kept<std::map<EnvironmentSkin, std::shared_ptr<Mesh>>>();
    auto& mesh = cache[skin];
    // A null result is not remembered: the next call tries again.
    if (!mesh) mesh = Mesh::Create(CoinModel::Build(skin), "coin");
    return mesh;
}

// One burst of 18 at the start. The sparks fall, fade to nothing and shrink to 0.4 of their size,
// so one of 0.3 ends at 0.12.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.duration = 0.4f;
    s.bursts = {{0.0f, 18}};
    s.lifetime = {0.35f, 0.6f};
    s.speed = {2.5f, 4.5f};
    s.size = {0.18f, 0.3f};
    s.shapeAngle = 55.0f;
    s.gravity = {0, -9, 0};
    s.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    s.endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    s.endSizeScale = 0.4f;
    s.blend = BlendMode::Additive;
    return s;
}

// Ten puffs at once that drift upwards, as gravity is positive here, while drag slows them. They
// grow as they fade: 0.5 becomes 0.9.
ParticleSettings HitPuff() {
    ParticleSettings s;
    s.duration = 0.35f;
    s.bursts = {{0.0f, 10}};
    s.lifetime = {0.3f, 0.5f};
    s.speed = {1.5f, 3.0f};
    s.size = {0.3f, 0.5f};
    s.shapeAngle = 70.0f;
    s.gravity = {0, 1.0f, 0};
    s.drag = 2.0f;
    s.startColor = {1.0f, 0.95f, 0.8f, 0.9f};
    s.endColor = {1.0f, 0.95f, 0.8f, 0.0f};
    s.endSizeScale = 1.8f;
    return s;
}

// Runs until stopped. At 14 a second, living 0.6 to 1 second, about 8 to 14 puffs are in the air
// at a time; each triples in size, 0.35 reaching 1.05.
ParticleSettings Exhaust() {
    ParticleSettings s;
    s.loop = true;
    s.rateOverTime = 14.0f;
    s.lifetime = {0.6f, 1.0f};
    s.speed = {0.5f, 0.9f};
    s.size = {0.25f, 0.35f};
    s.shapeAngle = 15.0f;
    s.gravity = {0, 0.6f, 0};
    s.drag = 1.5f;
    s.startColor = {0.92f, 0.94f, 0.97f, 0.55f};
    s.endColor = {0.92f, 0.94f, 0.97f, 0.0f};
    s.endSizeScale = 3.0f;
    return s;
}

}  // namespace GameLooks
