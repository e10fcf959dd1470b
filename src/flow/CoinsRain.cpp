/*
 * Lends out pooled coins and spawns the rain: each coin gets a random place, orientation and fall
 * speed through Coin::Init, and Coin hands it back through ReturnCoin once collected.
 */
#include "flow/CoinsRain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/CameraController.h"
#include "flow/Coin.h"
#include "puzzle/LevelController.h"
#include "puzzle/ObjectPool.h"

namespace {
constexpr float kAltitudeBelowCamera = 10.0f;
constexpr float kAltitudeSpread = 8.0f;
constexpr float kBaseFallSpeed = 20.0f;

Quaternion RandomRotation() {
    const Quaternion q(Random::Value(), Random::Value(), Random::Value(), Random::Value());
    const float length = glm::length(q);
    // Scaled to unit length to be a valid rotation; four values near zero cannot be scaled, so
    // they give the identity.
    return length > 1e-6f ? q / length : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Uniform in (centre - a, centre + b) with a and b uniform in [0, spread].
float AroundCentre(float centre, float spread) {
    // With centre 4 and spread 2, draws of 1 and 2 give the range 3 to 6; drawing the bounds too
    // crowds results toward the centre.
    const float below = Random::Range(0.0f, spread);
    const float above = Random::Range(0.0f, spread);
    return Random::Range(centre - below, centre + above);
}
}  // namespace

void CoinsRain::Awake() {
    if (!PoolManager::GetPool(kPoolName)) Log::Error("CoinsRain: there is no coin pool \"coins\"");
}

ObjectPool* CoinsRain::Pool() { return PoolManager::GetPool(kPoolName); }

Coin* CoinsRain::GetCoin() {
    ObjectPool* pool = Pool();
    if (!pool) {
        Log::Error("CoinsRain: there is no coin pool \"coins\"");
        return nullptr;
    }
    GameObject* object = pool->GetPooledObject();
    if (!object) return nullptr;
    Coin* coin = object->GetComponent<Coin>();
    if (!coin) {
        Log::Error("CoinsRain: the pooled coin has no Coin component");
        // Handed back so that the object does not stay checked out with nobody using it.
        pool->ReturnToPool(object);
    }
    return coin;
}

void CoinsRain::ReturnCoin(Coin* coin) {
    if (!coin) return;
    if (ObjectPool* pool = Pool())
        pool->ReturnToPool(&coin->gameObject());
    else
        coin->gameObject().SetActive(false);
}

void CoinsRain::RainCoins(int amount) {
    const Vector2 size = LevelController::CurrentLevelSize();
    const float cameraHeight = CameraController::instance ? CameraController::instance->Position().y : 0.0f;
    const float altitude = cameraHeight - kAltitudeBelowCamera;
    for (int i = 0; i < amount; ++i) {
        Coin* coin = GetCoin();
        // A null coin ends the rain early, with fewer coins than asked for.
        if (!coin) return;
        const float r = Random::Value();
        // On a lot of 8 by 12, x falls between 2 and 6 and z between 0 and 6, the low-z half of
        // the lot.
        const Vector3 position(AroundCentre(size.x / 2.0f, size.x / 4.0f),
                               altitude + Random::Value() * kAltitudeSpread,
                               AroundCentre(size.y / 4.0f, size.y / 4.0f));
        const Vector3 velocity = Vector3(0.0f, -1.0f, 0.0f) * (kBaseFallSpeed + kBaseFallSpeed * r);
        coin->Init(velocity, position, RandomRotation(), 1.0f);
    }
}
