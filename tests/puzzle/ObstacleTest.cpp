/*
 * Checks obstacles in a running scene: the retracting bollard, which switches its blocking
 * collider as it moves, and the reaction to a car's hit. The tests spawn a small level through
 * PuzzleScene, advance time and read the ObstacleController. The bollard's timing comes from the
 * steps in the scene's catalogue, which add up to a round of one second, half down and half up.
 * The times below are chosen to land inside these halves.
 */
#include <gtest/gtest.h>

#include "PuzzleScene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObstacleCollisionAnimation.h"
#include "puzzle/ObstacleController.h"

namespace {

// The retractable bollard of the catalogue, in the middle of a 20 x 20 lot.
Level Bollard(const PuzzleScene& scene, std::vector<MovableObjectData> cars = {}) {
    return MakeLevel({20, 20}, std::move(cars), {{scene.database.obstacles[2], {8, 10}, 0, false}});
}

}  // namespace

TEST(ObstacleController, TheStepCycleSwitchesTheColliderAndWaitsForClearance) {
    PuzzleScene scene;
    scene.Play(Bollard(scene));
    ObstacleController& bollard = scene.ObstacleAt(0);
    ASSERT_NE(bollard.blockingCollider, nullptr);
    // The first step of 0.1 s already has the collider off, so a twentieth of a second is enough
    // to see it.
    scene.runner.AdvanceSeconds(0.05f);
    EXPECT_FALSE(bollard.blockingCollider->enabled()) << "down at once";
    // About 0.65 s into the round, past the 0.5 s spent down.
    scene.runner.AdvanceSeconds(0.6f);
    EXPECT_TRUE(bollard.blockingCollider->enabled()) << "nothing in the way: up again";

    // Now a car stands over it while it is down: it stays down until the car leaves.
    scene.runner.AdvanceSeconds(0.5f);
    // About 1.15 s have passed, so the second round has begun and the bollard should be down.
    // Waiting for the collider makes sure the probe is placed during that half.
    scene.RunUntil([&] { return !bollard.blockingCollider->enabled(); });
    GameObject* probe = GameObject::Create("probe");
    probe->layer(8);
    probe->transform().position(bollard.Position());
    // The box is one unit high and centred half a unit up, so it stands on the ground. It is a
    // trigger and blocks nothing, yet it must count as being in the way.
    probe->AddComponent<BoxCollider>(
        BoxCollider::Desc{.center = {0, 0.5f, 0}, .size = {1, 1, 1}, .isTrigger = true});
    // Two full rounds: without the wait for clearance the collider would have come on again in
    // this time.
    scene.runner.AdvanceSeconds(2.0f);
    EXPECT_FALSE(bollard.blockingCollider->enabled());
    probe->SetActive(false);
    // The bollard rises soon after the way is free; it does not need another whole round.
    scene.runner.AdvanceSeconds(0.3f);
    EXPECT_TRUE(bollard.blockingCollider->enabled());
}

TEST(ObstacleController, ACarStandingOverTheBollardHoldsItDown) {
    PuzzleScene scene;
    // The car's body covers rows 8 to 12 of columns 8 to 10, the bollard's cells among them.
    scene.Play(Bollard(scene, {{scene.Car(5), {8, 8}, 0, false}}));
    ObstacleController& bollard = scene.ObstacleAt(0);
    scene.runner.AdvanceSeconds(2.0f);
    EXPECT_FALSE(bollard.blockingCollider->enabled());
    // Takes the car out of the way, as switching off the probe did in the test above.
    scene.CarAt(0).Disable();
    scene.runner.AdvanceSeconds(0.3f);
    EXPECT_TRUE(bollard.blockingCollider->enabled());
}

// Cars can pass through a transparent car, but that must not make it invisible to the clearance
// check.
TEST(ObstacleController, ATransparentCarOverTheBollardStillHoldsItDown) {
    PuzzleScene scene;
    scene.Play(Bollard(scene, {{scene.Car(5), {8, 8}, 0, false}}));
    MovableController& car = scene.CarAt(0);
    car.HyalineModel();
    ObstacleController& bollard = scene.ObstacleAt(0);
    scene.runner.AdvanceSeconds(2.0f);
    EXPECT_TRUE(car.isHyaline);
    EXPECT_FALSE(bollard.blockingCollider->enabled())
        << "cars drive through it, the bollard does not rise into it";
}

TEST(ObstacleController, AMovingObstacleWithNoStepsNeverCycles) {
    PuzzleScene scene;
    scene.Play(Bollard(scene));
    ObstacleController& obstacle = scene.ObstacleAt(0);
    // The cycle is stopped before its steps are taken away, and Init then starts the obstacle
    // afresh with an empty list.
    obstacle.Disable();
    obstacle.movementData.clear();
    // The cycle has already run during Play and may have left the collider off, so it is switched
    // on by hand to give the check a known start.
    obstacle.blockingCollider->enabled(true);
    obstacle.Init(obstacle.Data);
    scene.runner.AdvanceSeconds(1.0f);
    EXPECT_TRUE(obstacle.blockingCollider->enabled());
}

// The angle and the trigger name do not carry the same number: a hit along +z gives yaw 0 but
// plays the 180 degree clip, and one along -z gives yaw 180 and plays the plain clip.
TEST(ObstacleController, HitAnglesAndAnimatorTriggersFollowTheSideThatWasHit) {
    struct Case {
        Vector3 direction;
        Vector3 angle;
        const char* trigger;  // for an obstacle with yaw 0
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 90, 0}, "Collided 90 Degrees Trigger"},
        {{-1, 0, 0}, {0, 270, 0}, "Collided 270 Degrees Trigger"},
        {{0, 0, 1}, {0, 0, 0}, "Collided 180 Degrees Trigger"},
        {{0, 0, -1}, {0, 180, 0}, "Collided Trigger"},
        {{0.6f, 0, 0.8f}, {0, 180, 0}, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObstacleController::HitAngle(c.direction), c.angle);
        // A new scene for each direction, since a post that is still tilting would not take the
        // next hit.
        PuzzleScene scene;
        scene.Play(MakeLevel({20, 20}, {}, {{scene.Post(), {8, 10}, 0, false}}));
        ObstacleController& post = scene.ObstacleAt(0);
        // The scene's template has no collision animation, so the test adds one and must connect
        // it before the hit.
        auto* animation = post.gameObject().AddComponent<ObstacleCollisionAnimation>();
        auto* animator = post.gameObject().AddComponent<Animator>();
        animation->animator = animator;
        // A clip bears the name of the trigger that starts it, so the name of the current clip
        // tells which trigger was fired.
        for (const char* name : {"Collided Trigger", "Collided 90 Degrees Trigger", "Collided 180 Degrees Trigger",
                                 "Collided 270 Degrees Trigger"}) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            animator->AddClip(clip);
            animator->BindTrigger(name, name);
        }
        post.collisionAnimation = animation;
        post.Collide(c.direction);
        EXPECT_TRUE(post.IsTilting);
        // A hit with no exact unit side takes the angle (0, 180, 0), the same side as a hit along -z.
        EXPECT_EQ(animator->currentClip(), c.trigger ? c.trigger : "Collided Trigger");
        // Half a second is enough for the tilt to end and the flag to clear.
        scene.runner.AdvanceSeconds(0.5f);
        EXPECT_FALSE(post.IsTilting);
    }
}

TEST(ObstacleController, ATiltingObstacleIsNotHitAgain) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 40}, {{scene.Car(5), {2, 25}, 0, false}}, {{scene.Fence(), {2, 12}, 0, false}}));
    ObstacleController& fence = scene.ObstacleAt(0);
    // The flag is set by hand, so the car is sure to arrive during a tilt. No real tilt is
    // running, so any change of the angles could only come from the new hit.
    fence.IsTilting = true;
    const Vector3 rest = fence.collidablePart->localEulerAngles();
    scene.Move(0, {0, 80});
    scene.RunUntil([&] { return scene.CarAt(0).isCollisionMovement; });
    // A few frames give a wrongly started tilt the time to show in the angles.
    scene.runner.AdvanceFrames(3);
    EXPECT_EQ(fence.collidablePart->localEulerAngles(), rest);
}
