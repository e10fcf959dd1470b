/*
 * Takes a coin through one pass from spawn to pool: Init drops it, the first floor contact
 * schedules the pull, FixedUpdate steers it to the gather point, and the trigger or the timeout
 * leads to Shrink, which ends in Collected. The flags decide which physics callbacks count at each
 * stage, and Init resets them because the same object is used again.
 */
#include "flow/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "flow/CoinsRain.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentWinPanel.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"

namespace {
constexpr float kFloorPitch = 0.75f;
constexpr float kFirstPull = 50.0f;
constexpr float kPullBase = 20.0f;
constexpr float kPullGrowth = 15.0f;
constexpr const char* kFloorTag = "Floor";
constexpr const char* kGatherTag = "CoinsGatherPoint";

Vector3 Towards(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : Vector3(0.0f);
}
}  // namespace

void Coin::Awake() {
    body = gameObject().GetComponent<Rigidbody>();
    constantForce = gameObject().GetComponent<ConstantForce>();
    if (!body || !constantForce) Log::Error("Coin: needs a Rigidbody and a ConstantForce on its object");
}

void Coin::ClearFlags() {
    forceEnabled = false;
    collided = false;
    triggerable = false;
}

void Coin::Init(Vector3 initialVelocity, Vector3 position, Quaternion rotation, float scale) {
    Transform& t = transform();
    // Must come first: a tween left from the last use would go on overwriting the position or
    // scale set below.
    Tween::KillAll(t);
    t.position(position);
    t.rotation(rotation);
    t.localScale(Vector3(scale));
    gameObject().SetActive(true);
    ClearFlags();
    shrinking = false;
    carried = false;
    timeAlive = 0.0f;
    if (body) {
        body->isKinematic(false);
        body->velocity(initialVelocity);
    }
    if (constantForce) constantForce->force(Vector3(0.0f));
}

void Coin::InitCarried(Vector3 position, Quaternion rotation, float scale) {
    Init(Vector3(0.0f), position, rotation, scale);
    // Set after Init, which clears it.
    carried = true;
    if (body) body->isKinematic(true);
}

Vector3 Coin::GatherPoint() const {
    EnvironmentController* environment = LevelController::Environment;
    EnvironmentWinPanel* panel = environment ? environment->GetEnvironmentWinPanel() : nullptr;
    // Without a panel, the coin's own position makes Towards return zero, so nothing pulls and the
    // coin is collected by the timeout.
    return panel ? panel->CoinGatherPoint() : transform().position();
}

void Coin::OnCollisionEnter(const Collision& collision) {
    if (carried || collided || shrinking || !collision.gameObject || !collision.gameObject->CompareTag(kFloorTag))
        return;
    // Without this, each bounce would play the sound again and queue another pull.
    collided = true;
    GameAudioController::PlayFinalCoinCollect(kFloorPitch);
    GameAudioController::VibrateShort();
    Invoke(
        [this] {
            forceEnabled = true;
            triggerable = true;
            if (constantForce) constantForce->force(Towards(transform().position(), GatherPoint()) * kFirstPull);
        },
        kPullDelay);
}

void Coin::FixedUpdate() {
    if (!forceEnabled || shrinking) return;
    timeAlive += Time::fixedDeltaTime();
    // Replaces the first pull of 50 from the next fixed step on: about 20 at the start, 35 after 1
    // s and near 50 at the 2 s limit. The clock runs only while the pull is on.
    if (constantForce)
        constantForce->force(Towards(transform().position(), GatherPoint()) *
                             (kPullBase + kPullGrowth * timeAlive));
    // A coin that never reaches the trigger still counts, so the panel's count always completes.
    if (timeAlive > kGiveUpTime) Shrink();
}

void Coin::OnTriggerEnter(BoxCollider& other) {
    if (!triggerable || shrinking || !other.gameObject().CompareTag(kGatherTag)) return;
    Shrink();
}

void Coin::Shrink() {
    // Stays set until Collected, so neither the trigger nor the timeout can count the coin a
    // second time during the tween.
    shrinking = true;
    ClearFlags();
    if (constantForce) constantForce->force(Vector3(0.0f));
    // The coin may be destroyed before either callback runs, so both test a weak reference instead
    // of capturing this.
    WeakRef<Coin> self(this);
    Tween::Scale(transform(), 0.0f, kShrinkDuration).SetEase(Ease::QuadIn).OnComplete([self] {
        if (!self) return;
        self->gameObject().SetActive(false);
        Tween::NextFrame([self] {
            if (self) self->Collected();
        });
    });
}

void Coin::Collected() {
    shrinking = false;
    timeAlive = 0.0f;
    transform().localScale(Vector3(1.0f));
    if (body) body->velocity(Vector3(0.0f));
    CoinsRain::ReturnCoin(this);
    GameAudioController::VibrateShort();
    if (EnvironmentController* environment = LevelController::Environment) environment->CollectCoin();
}
