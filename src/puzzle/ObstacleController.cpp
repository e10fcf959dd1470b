/*
 * Places an obstacle from its record, loops a moving one through its steps, and spreads a hit over
 * tilt, animation and particles. Init starts the step loop and Disable stops it together with a
 * running tilt, so an obstacle being reused needs Disable before the next Init, or two loops would
 * drive the same part and collider.
 */
#include "puzzle/ObstacleController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "level/Placement.h"
#include "puzzle/HitTilt.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/ObstacleCollisionAnimation.h"
#include "puzzle/ObstacleCollisionParticle.h"
#include "puzzle/PuzzleLayers.h"

void ObstacleController::Init(const ObstacleData& obstacleData) {
    Data = obstacleData;
    const ElementPlacement placement = PlaceElement(obstacleData, LevelController::CurrentLevelSize(), offset);
    transform().SetPositionAndRotation(placement.position, Math::Euler(0.0f, placement.yaw, 0.0f));
    offset = placement.offset;
    if (isMoving && !movementData.empty()) StartCoroutine(StepCycle());
    IsTilting = false;
}

void ObstacleController::Disable() {
    // The tilt routine is given this flag's address; once stopped it can no longer write it, so
    // the flag is cleared here.
    IsTilting = false;
    StopAllCoroutines();
}

// The shared list holds plain pointers, so the obstacle must leave it before it is gone.
void ObstacleController::OnDestroy() { std::erase(LevelObjectsSpawner::obstacles, this); }

Vector3 ObstacleController::Position() const { return transform().position(); }
void ObstacleController::Position(Vector3 value) { transform().position(value); }
Vector3 ObstacleController::EulerAngles() const { return transform().eulerAngles(); }
void ObstacleController::EulerAngles(Vector3 value) { transform().eulerAngles(value); }
Quaternion ObstacleController::Rotation() const { return transform().rotation(); }

// ---- step cycle ------------------------------------------------------------------------------------------

bool ObstacleController::ClearanceBlocked() const {
    const Vector3 centre = Position() + blockingCollider->center();
    return !Physics::OverlapBox(centre, blockingCollider->size() * 0.5f, Rotation(),
                                LayerMask::Bit(PuzzleLayers::kClearance))
                .empty();
}

Routine ObstacleController::StepCycle() {
    // The enabled test comes only after a full pass, so switching the component off lets the
    // remaining steps run out.
    do {
        for (const MoveData& step : movementData) {
            // Coming back on: wait until no car stands where the collider will be.
            if (blockingCollider && !blockingCollider->enabled() && step.isInteractable) {
                while (ClearanceBlocked()) co_await WaitForSeconds{kClearanceRetry};
            }
            if (movablePart)
                Tween::LocalMove(*movablePart, step.position, step.duration)
                    .SetEase(EaseFromCode(step.easeFunction));
            // Switches as the slide begins, not when it ends: a blocking step of 2 seconds blocks
            // for all of them.
            if (blockingCollider) blockingCollider->enabled(step.isInteractable);
            co_await WaitForSeconds{step.duration};
            // Gives up a frame in each step, so steps of zero duration cannot keep the loop
            // spinning inside one frame.
            co_await NextFrame();
        }
    } while (enabled());
}

// ---- hit reaction ----------------------------------------------------------------------------------------

Vector3 ObstacleController::HitAngle(Vector3 direction) {
    // Exact comparison, so the direction must be a true unit axis; (0.999, 0, 0) would fall
    // through to 180 degrees.
    if (direction.x == 1.0f) return {0.0f, 90.0f, 0.0f};
    if (direction.x == -1.0f) return {0.0f, 270.0f, 0.0f};
    if (direction.z == 1.0f) return {0.0f, 0.0f, 0.0f};
    return {0.0f, 180.0f, 0.0f};
}

void ObstacleController::Collide(Vector3 direction) {
    IsTilting = true;
    const float yaw = HitTilt::WholeYaw(transform());
    const Vector3 hit = HitAngle(direction);
    // Takes the obstacle's own angles off the hit and points back toward the mover. For an
    // obstacle at yaw 0 hit along +x, 90 degrees turns (0, 0, -1) into (-1, 0, 0), the 90 degree
    // trigger; at yaw 90 the difference is 0 and the 180 degree trigger fires.
    if (collisionAnimation)
        collisionAnimation->Collide(Math::Euler(hit - EulerAngles()) * Vector3(0.0f, 0.0f, -1.0f));
    if (collisionParticle) collisionParticle->Collide(hit);
    const Vector3 swing = RotateYaw(yaw + 180.0f, HitTilt::SwingAxes(yaw, direction));
    StartCoroutine(HitTilt::Play(collidablePart, swing, Vector3(0.0f), &IsTilting));
}
