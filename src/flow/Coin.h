#pragma once
// One pooled coin of the rain: it falls onto the "Floor", is pulled toward the win panel's coin icon, and is
// collected when it enters the "CoinsGatherPoint" trigger, or 2 s after its pull began if it never does, so
// the count always completes. Collected coins go back to the pool on the next frame and tell the environment.
// Needs a dynamic Rigidbody and a ConstantForce on its object.
//
// The same pool gives each leaving car its coin, which a tween carries up: placed with InitCarried, it
// neither falls nor lands, so it makes no sound of its own and is never collected.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ConstantForce;
class Rigidbody;

class Coin : public Behaviour {
public:
    static constexpr float kPullDelay = 0.7f;
    static constexpr float kGiveUpTime = 2.0f;
    static constexpr float kShrinkDuration = 0.15f;

    bool forceEnabled = false;
    bool collided = false;
    bool triggerable = false;
    float timeAlive = 0.0f;

    void Init(Vector3 initialVelocity, Vector3 position, Quaternion rotation, float scale);
    // Placed for a tween to move: its body is kinematic until the next Init.
    void InitCarried(Vector3 position, Quaternion rotation, float scale);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(BoxCollider& other) override;

private:
    void Shrink();
    void Collected();
    void ClearFlags();
    Vector3 GatherPoint() const;
    Rigidbody* body = nullptr;
    ConstantForce* constantForce = nullptr;
    bool shrinking = false;
    bool carried = false;
};
