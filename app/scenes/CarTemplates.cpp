/*
 * Turns a car type, skin and tuning into a named template whose stored function assembles the car
 * on an empty root. The art model supplies the footprint, bounds and effect points, which size the
 * collider and place the particles. The controller is wired last, since it points at parts and
 * effects built here.
 */
#include "scenes/CarTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/MovableController.h"
#include "puzzle/PuzzleLayers.h"
#include "scenes/GameLooks.h"

namespace CarTemplates {

// The lift comes off the height once while the inset comes off both sides: a 2 by 4 footprint at
// height 1.05 gives 1.8 by 1.0 by 3.8.
Vector3 ColliderSize(Vector2Int footprint, float height) {
    return {footprint.x - 2.0f * kColliderInset, height - kColliderLift, footprint.y - 2.0f * kColliderInset};
}

// Half the lift raises the centre so the box spans from the lift to the full height: at 1.05 the
// centre is 0.55, reaching 0.05 to 1.05.
Vector3 ColliderCenter(float height) { return {0.0f, (height + kColliderLift) * 0.5f, 0.0f}; }

namespace {

ParticleSystem* Effect(Transform& car, const char* name, Vector3 position, Vector3 euler,
                       const ParticleSettings& settings) {
    GameObject* object = GameObject::Create(name, &car);
    object->transform().localPosition(position);
    object->transform().localEulerAngles(euler);
    return object->AddComponent<ParticleSystem>(settings);
}

void Build(GameObject& root, CarType type, CarSkin skin, CarTuning tuning) {
    const CarModel& art = GameLooks::CarArt(type, skin);
    const auto& paints = GameLooks::CarPaints(skin);
    root.layer(PuzzleLayers::kMovable);
    // Every part starts in the skin's first paint whatever name is asked for, so the paint list
    // must not be empty.
    const std::vector<GameObject*> parts =
        GameLooks::Car(type, skin).Build(root.transform(), [&](const std::string&) { return paints.front(); });

    const float height = art.bounds.max().y;
    root.AddComponent<BoxCollider>(
        BoxCollider::Desc{ColliderCenter(height), ColliderSize(art.footprint, height), false});
    root.AddComponent<Rigidbody>(Rigidbody::Desc{true, false, 1.0f});

    auto* car = root.AddComponent<MovableController>();
    car->acceleration = tuning.acceleration;
    car->maxSpeed = tuning.maxSpeed;
    // Without a part named "body" both pointers stay as the controller left them; with several,
    // the last wins.
    for (GameObject* part : parts)
        if (part->name() == "body") {
            car->collidablePart = &part->transform();
            car->movableRenderer = part->GetComponent<MeshRenderer>();
        }
    // The exhaust blows backward from the tail pipe; the puff sits on the front bumper (the car moves it to
    // the back when it hits something while reversing).
    car->exhaustParticle =
        Effect(root.transform(), "exhaust", art.exhaustPoint, {0, 180, 0}, GameLooks::Exhaust());
    car->hitParticle = Effect(root.transform(), "hit", art.hitPoint, {0, 0, 0}, GameLooks::HitPuff());
    car->MaterialGroup = paints;
}

}  // namespace

Template Make(CarType type, CarSkin skin, CarTuning tuning) {
    // Captured by value because the function outlives this call.
    return {std::string(CarModels::Name(type)),
            [type, skin, tuning](GameObject& root) { Build(root, type, skin, tuning); }};
}

}  // namespace CarTemplates
