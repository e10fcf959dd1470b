/*
 * Runs bodies through the fixed-step simulation and checks where they end up, how fast they are
 * and which contacts are reported. Bodies from the fixture start out kinematic, so a test passes
 * its object through Dynamic before forces or velocity can move it.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/ConstantForce.h"

namespace {

// The object must have been built with .body = true; the lookup is not checked for null.
Rigidbody* Dynamic(GameObject* object) {
    auto* body = object->GetComponent<Rigidbody>();
    body->isKinematic(false);
    return body;
}

}  // namespace

TEST_F(PhysicsTest, FallingBodyLandsRestsAndIsToldOnce) {
    GameObject* floor = Box("floor", {.position = {0, -0.5f, 0}, .size = {20, 1, 20}});
    floor->tag("Floor");
    GameObject* coin = Box("coin", {.position = {0, 5, 0}, .size = {0.5f, 0.5f, 0.5f}, .body = true});
    Rigidbody* body = Dynamic(coin);
    body->velocity({0, -20, 0});
    Steps(100);
    EXPECT_EQ(Told(coin), Lines{"collision floor"});
    EXPECT_EQ(Told(floor), Lines{"collision coin"});
    // The coin's half height is 0.25, and it rests kRestingDepth lower, slightly inside the floor.
    // The contact therefore lasts, and the enter message comes once instead of on each step.
    EXPECT_NEAR(coin->transform().position().y, 0.25f - PhysicsWorld::kRestingDepth, 0.005f);
    EXPECT_GT(body->velocity().y, -0.25f);
    EXPECT_EQ(PhysicsWorld::contactCount(), 1);
}

TEST_F(PhysicsTest, ForcesAndVelocityMoveOnlyDynamicBodies) {
    Physics::gravity({0, 0, 0});
    GameObject* pushed = Box("pushed", {.body = true});
    Rigidbody* body = Dynamic(pushed);
    body->mass(2.0f);
    pushed->AddComponent<ConstantForce>()->force({4, 0, 0});  // 2 units/s² on a mass of 2
    // Over a single step 100 / 2 * 0.02 gives 1 unit/s, which then stays constant.
    body->AddForce({0, 0, 100});                              // one step only: 1 unit/s
    GameObject* placed = Box("placed", {.position = {0, 0, 5}, .body = true});
    placed->GetComponent<Rigidbody>()->velocity({0, 0, 10});
    Steps(50);
    const float t = 50 * Time::fixedDeltaTime();
    EXPECT_NEAR(body->velocity().x, 2.0f * t, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(pushed->transform().position().z, 1.0f * t, 1e-3f);
    EXPECT_EQ(placed->transform().position(), Vector3(0, 0, 5)) << "kinematic bodies stay where they are put";

    pushed->GetComponent<ConstantForce>()->enabled(false);
    // With the force switched off the body keeps its speed: nothing slows it down.
    const float speed = body->velocity().x;
    Steps(5);
    EXPECT_NEAR(body->velocity().x, speed, 1e-5f);

    LogCapture log;
    // Zero and NaN are both refused, each with one logged error, and the mass of 2 set earlier
    // stays.
    body->mass(0.0f);
    body->mass(std::nanf(""));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(body->mass(), 2.0f);
}
