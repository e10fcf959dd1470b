/*
 * Makes the obstacle templates: Make checks the shop index and returns a name with a build
 * function, and Build fills a root object each time that function runs. Build takes the shared
 * art, adds the controller and its collider, then hangs the optional hit animation and sparks on
 * that controller. The controller must therefore exist before either effect is added.
 */
#include "scenes/ObstacleTemplates.h"

#include "art/ObstacleModels.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "level/ElementDefinitions.h"
#include "puzzle/ObstacleCollisionAnimation.h"
#include "puzzle/ObstacleCollisionParticle.h"
#include "puzzle/ObstacleController.h"
#include "puzzle/PuzzleLayers.h"
#include "scenes/GameLooks.h"

namespace ObstacleTemplates {

namespace {

struct HingedSide {
    const char* trigger;
    Vector3 swing;  // local euler of the hinged part at the height of the swing
};

// Each trigger swings the hinged part away from the side that was hit (directions in the obstacle's frame:
// "Collided Trigger" is a hit moving along +z, so from the -z side).
constexpr HingedSide kSides[] = {
    {"Collided Trigger", {-55, 0, 0}},
    {"Collided 180 Degrees Trigger", {-75, 0, 0}},
    {"Collided 90 Degrees Trigger", {-45, 0, 25}},
    {"Collided 270 Degrees Trigger", {-45, 0, -25}},
};

// The keys swing past rest and back with less force each time. For a swing of -55 degrees the part
// is at -55 after 0.15 s, at +11 after 0.4 s, at -4.4 after 0.55 s and at rest again at 0.7 s, all
// measured from its rest pose.
std::shared_ptr<AnimationClip> SwingClip(const std::string& hinge, Vector3 rest, Vector3 swing, int side) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Hit " + std::to_string(side);
    clip->length = 0.7f;
    // The path expects the hinged part to be a direct child of "body".
    clip->tracks.push_back({"body/" + hinge,
                            AnimatedProperty::LocalEulerAngles,
                            {{0.0f, rest},
                             {0.15f, rest + swing},
                             {0.4f, rest + swing * -0.2f},
                             {0.55f, rest + swing * 0.08f},
                             {0.7f, rest}},
                            true});
    return clip;
}

void AddHitAnimation(GameObject& root, ObstacleController& obstacle, const Model& model) {
    // A lid wins over a flap; a model with neither gets no animator, and the controller's
    // collisionAnimation is left unset.
    const ModelPart* hinged = model.Part("lid");
    if (!hinged) hinged = model.Part("flap");
    if (!hinged) return;
    Animator* animator = root.AddComponent<Animator>();
    // One clip per entry of kSides. The clip's name and the trigger's target are both spelled "Hit
    // " plus the index and have to stay the same.
    for (int side = 0; side < 4; ++side) {
        animator->AddClip(SwingClip(hinged->name, hinged->localEuler, kSides[side].swing, side));
        animator->BindTrigger(kSides[side].trigger, "Hit " + std::to_string(side));
    }
    auto* animation = root.AddComponent<ObstacleCollisionAnimation>();
    animation->animator = animator;
    obstacle.collisionAnimation = animation;
}

void AddSparks(GameObject& root, ObstacleController& obstacle, float height) {
    GameObject* sparks = GameObject::Create("sparks", &root.transform());
    sparks->transform().localPosition({0, height * 0.6f, 0});
    // Turned by the hit angle, which faces the way the car moved: yaw 180 sends the sparks back at the car.
    sparks->transform().localEulerAngles({-50, 180, 0});
    auto* particle = root.AddComponent<ObstacleCollisionParticle>();
    particle->particle = sparks->AddComponent<ParticleSystem>(GameLooks::Sparks());
    obstacle.collisionParticle = particle;
}

bool HasSparks(ObstacleType type) { return type != ObstacleType::RoadCone2x2; }

void Build(GameObject& root, int shopIndex, EnvironmentSkin skin, const Obstacle* definition) {
    // Shop index 6 has no art type of its own and borrows type 0; the other indices are the type's
    // value, which Make has already bounded.
    const auto type = static_cast<ObstacleType>(shopIndex == kRetractableBollard ? 0 : shopIndex);
    const ObstacleModel& art = GameLooks::ObstacleArt(type, skin);
    root.layer(PuzzleLayers::kObstacle);
    const std::vector<GameObject*> parts =
        GameLooks::Obstacle(type, skin).Build(root.transform(), [](const std::string&) {
            return GameLooks::VertexColored();
        });

    const float height = art.bounds.max().y;
    // The inset comes off both ends, so a 3 by 1 footprint gets a 2.9 by 0.9 box. Obstacles on
    // neighbouring cells keep a gap of 0.1 between their boxes.
    const Vector3 size(art.footprint.x - 2.0f * kColliderInset, height, art.footprint.y - 2.0f * kColliderInset);
    auto* obstacle = root.AddComponent<ObstacleController>();
    obstacle->blockingCollider = root.AddComponent<BoxCollider>(BoxCollider::Desc{{0, height * 0.5f, 0}, size});
    for (GameObject* part : parts)
        if (part->name() == "body") obstacle->collidablePart = obstacle->movablePart = &part->transform();
    // Without a definition, or with one that does not move, the controller keeps its defaults.
    if (definition && definition->isMoving) {
        obstacle->isMoving = true;
        obstacle->movementData = definition->movementData;
    }
    AddHitAnimation(root, *obstacle, art.model);
    if (HasSparks(type)) AddSparks(root, *obstacle, height);
}

}  // namespace

Template Make(int shopIndex, EnvironmentSkin skin, std::shared_ptr<const Obstacle> definition) {
    if (shopIndex < 0 || shopIndex >= kCount) return {};
    const std::string name = shopIndex == kRetractableBollard
                                 ? std::string("RetractableBollard3x1")
                                 : ObstacleModels::Name(static_cast<ObstacleType>(shopIndex));
    // The function holds the definition by shared pointer, so it stays alive as long as the
    // template can still build copies.
    return {name,
            [shopIndex, skin, definition](GameObject& root) { Build(root, shopIndex, skin, definition.get()); }};
}

}  // namespace ObstacleTemplates
