#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"

namespace {

void MoveBy(GameObject* object, Vector3 delta) { object->transform().Translate(delta); }

}  // namespace

TEST_F(PhysicsTest, ContactIsToldOnceToBothPartiesUntilTheySeparate) {
    GameObject* mover = Box("mover", {.position = {0, 0.5f, 0}, .size = {1, 1, 2}, .body = true});
    GameObject* parked = Box("parked", {.position = {0, 0.5f, 3}, .size = {1, 1, 2}, .body = true});
    Steps(2);
    EXPECT_TRUE(Told(mover).empty());

    // Noses 1 apart; 0.4 a step: no contact, then a first overlap, then deeper while still touching.
    for (int i = 0; i < 5; ++i) {
        MoveBy(mover, {0, 0, 0.4f});
        Physics::Simulate();
    }
    EXPECT_EQ(Told(mover), Lines{"collision parked"});
    EXPECT_EQ(Told(parked), Lines{"collision mover"});
    const ContactPoint& hit = LogOf(mover).collisions[0].GetContact(0);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f) << "points from the parked car back toward the mover";
    EXPECT_NEAR(LogOf(parked).collisions[0].GetContact(0).normal.z, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.separation, -0.2f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 2.1f, 1e-4f);
    EXPECT_EQ(PhysicsWorld::contactCount(), 1);

    MoveBy(mover, {0, 0, -1.0f});  // apart again
    Physics::Simulate();
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);
    MoveBy(mover, {0, 0, 1.0f});
    Physics::Simulate();
    EXPECT_EQ(Told(mover), (Lines{"collision parked", "collision parked"}));
    EXPECT_EQ(Told(parked), (Lines{"collision mover", "collision mover"}));
}

TEST_F(PhysicsTest, FacesThatOnlyTouchAreNoContact) {
    // A block of parked cars side by side and nose to tail, some turned a quarter, all with bodies.
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 5; ++z)
            Box("car", {.position = {x + 0.5f, 0.5f, 2.0f * z + 1.0f}, .size = {1, 1, 2}, .body = true});
    for (int z = 0; z < 3; ++z)
        Box("turned", {.position = {4.0f, 0.5f, z + 0.5f}, .size = {1, 1, 2}, .yaw = 90.0f, .body = true});
    Box("floor", {.position = {0, -0.5f, 0}, .size = {40, 1, 40}});
    GameObject* probe = Box("probe", {.position = {-0.5f, 0.5f, 1.0f}, .size = {1, 1, 2}, .body = true});
    Steps(3);
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);

    MoveBy(probe, {0.5f * kTouchTolerance, 0, 0});  // within the tolerance
    Physics::Simulate();
    EXPECT_TRUE(Told(probe).empty());
    MoveBy(probe, {0.01f, 0, 0});
    Physics::Simulate();
    EXPECT_EQ(Told(probe), Lines{"collision car"});
}

TEST_F(PhysicsTest, CollisionNeedsABodyAndTriggersTellEntry) {
    GameObject* road = Box("road", {.position = {0, 0, 0}, .size = {4, 1, 1}, .trigger = true});
    GameObject* wall = Box("wall", {.position = {3, 0, 0}});
    GameObject* car = Box("car", {.position = {0, 0, 3}, .body = true});
    GameObject* crate = Box("crate", {.position = {0, 0, -3}});
    Physics::Simulate();

    MoveBy(car, {0, 0, -2.5f});   // into the road trigger
    MoveBy(crate, {0, 0, 2.5f});  // no body: neither side is told
    MoveBy(wall, {-0.5f, 0, 0});  // static into static
    Physics::Simulate();
    EXPECT_EQ(Told(road), Lines{"trigger car"});
    EXPECT_EQ(Told(car), Lines{"trigger road"});
    EXPECT_TRUE(Told(crate).empty());
    EXPECT_TRUE(Told(wall).empty());

    Steps(3);  // still inside: told once per entry
    EXPECT_EQ(Told(car), Lines{"trigger road"});
}

TEST_F(PhysicsTest, LayerMatrixKeepsMovableAndHyalineApart) {
    LayerMask::SetLayerName(11, "Movable");
    LayerMask::SetLayerName(12, "Hyaline");
    const int movable = LayerMask::NameToLayer("Movable");
    const int hyaline = LayerMask::NameToLayer("Hyaline");
    Physics::IgnoreLayerCollision(movable, hyaline);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(hyaline, movable));

    GameObject* mover = Box("mover", {.position = {0, 0, -2}, .body = true, .layer = movable});
    GameObject* ghost = Box("ghost", {.position = {0, 0, 0}, .body = true, .layer = hyaline});
    GameObject* obstacle = Box("obstacle", {.position = {0, 0, 2}, .layer = 9});
    for (int i = 0; i < 16; ++i) {
        MoveBy(mover, {0, 0, 0.2f});
        Physics::Simulate();
    }
    EXPECT_EQ(Told(mover), Lines{"collision obstacle"}) << "drove through the transparent car";
    EXPECT_TRUE(Told(ghost).empty());

    // The transparent car turning solid while they overlap is a new contact.
    MoveBy(mover, {0, 0, -2.0f});
    Physics::Simulate();
    ghost->layer(movable);
    Physics::Simulate();
    EXPECT_EQ(Told(ghost), Lines{"collision mover"});
    EXPECT_EQ(Told(obstacle), Lines{"collision mover"});
}

TEST_F(PhysicsTest, CollidersOfOneBodyReportToTheBodysObject) {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<Rigidbody>();
    car->AddComponent<ContactLog>();
    GameObject* front = Box("front", {.position = {0, 0, 0.5f}}, &car->transform());
    Box("back", {.position = {0, 0, -0.4f}}, &car->transform());  // overlaps front: same body, no contact
    GameObject* post = Box("post", {.position = {0, 0, 3}});
    Steps(2);
    EXPECT_TRUE(Told(car).empty());

    car->transform().position({0, 0, 2});
    Physics::Simulate();
    EXPECT_EQ(Told(front), Lines{"collision post"});
    EXPECT_EQ(Told(car), Lines{"collision post"});
    ASSERT_EQ(LogOf(post).collisions.size(), 1u);
    const Collision& seen = LogOf(post).collisions[0];
    EXPECT_EQ(seen.gameObject, front);
    EXPECT_EQ(seen.rigidbody, car->GetComponent<Rigidbody>());
    EXPECT_EQ(seen.transform, &car->transform());
}

TEST_F(PhysicsTest, ChangesOfShapeHierarchyAndBodyAreNoticed) {
    GameObject* lot = GameObject::Create("lot");
    GameObject* car = Box("car", {.position = {0, 0, 0}, .body = true}, &lot->transform());
    GameObject* cone = Box("cone", {.position = {0, 0, 2}});
    Physics::Simulate();

    lot->transform().position({0, 0, 1.5f});  // the parent moves the car into the cone
    Physics::Simulate();
    EXPECT_EQ(Told(car), Lines{"collision cone"});

    lot->transform().position({0, 0, 0});
    Physics::Simulate();
    cone->GetComponent<BoxCollider>()->size({1, 1, 3.5f});  // grows back into the car
    Physics::Simulate();
    EXPECT_EQ(Told(car).size(), 2u);

    DestroyImmediate(car->GetComponent<Rigidbody>());
    cone->GetComponent<BoxCollider>()->size({1, 1, 1});
    Physics::Simulate();
    cone->GetComponent<BoxCollider>()->size({1, 1, 3.5f});
    Physics::Simulate();
    EXPECT_EQ(Told(car).size(), 2u) << "without a body on either side nothing is told";
    car->AddComponent<Rigidbody>();
    Physics::Simulate();
    EXPECT_EQ(Told(car).size(), 3u) << "a body added while they overlap starts a contact";
}

TEST_F(PhysicsTest, DisabledAndDestroyedCollidersLeaveNoContacts) {
    GameObject* car = Box("car", {.position = {0, 0, 0}, .body = true});
    GameObject* wall = Box("wall", {.position = {0, 0, 0.5f}});
    Physics::Simulate();
    ASSERT_EQ(PhysicsWorld::contactCount(), 1);

    BoxCollider* wallCollider = wall->GetComponent<BoxCollider>();
    wallCollider->enabled(false);
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);
    Physics::Simulate();
    wallCollider->enabled(true);  // forgotten, so overlapping again is a new contact
    Physics::Simulate();
    EXPECT_EQ(Told(car), (Lines{"collision wall", "collision wall"}));

    wall->SetActive(false);
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);
    wall->SetActive(true);
    Physics::Simulate();
    EXPECT_EQ(Told(car).size(), 3u);

    // Destroyed at the end of the frame, but out of the world at once.
    GameObject* other = Box("other", {.position = {0, 0, -0.5f}});
    Destroy(other);
    Physics::Simulate();
    EXPECT_EQ(Told(car).size(), 3u);
    EXPECT_TRUE(Physics::OverlapBox({0, 0, -0.5f}, Vector3(0.1f)).size() == 1) << "only the car is found";
    const int before = PhysicsWorld::colliderCount();
    Lifecycle::FlushDestroyed();
    EXPECT_EQ(PhysicsWorld::colliderCount(), before - 1);

    DestroyImmediate(wall);
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);
    Steps(2);
    EXPECT_EQ(PhysicsWorld::colliderCount(), 1);
}

TEST_F(PhysicsTest, HandlersMayDestroyDisableAndMoveDuringDispatch) {
    GameObject* car = Box("car", {.position = {0, 0, 0}, .size = {1, 1, 2}, .body = true});
    GameObject* left = Box("left", {.position = {-0.5f, 0, 1.9f}});
    GameObject* right = Box("right", {.position = {0.5f, 0, 1.9f}});
    GameObject* far = Box("far", {.position = {0, 0, 4.9f}});
    Physics::Simulate();

    // The first handler destroys the object it hit and the other one at once, and moves the car on.
    LogOf(car).onCollision = [&](const Collision& collision) {
        if (collision.gameObject->name() == "far") return;
        DestroyImmediate(collision.gameObject == left ? right : left);
        DestroyImmediate(collision.gameObject);
        car->transform().position({0, 0, 3.5f});
        Physics::Simulate();  // refused: the world is dispatching
    };
    LogCapture log;
    MoveBy(car, {0, 0, 0.5f});
    Physics::Simulate();
    EXPECT_EQ(Told(car).size(), 1u) << "the second contact's other party was gone";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);

    // The move made in the handler counts at the next step; a handler that disables its own collider is safe.
    LogOf(car).onCollision = [&](const Collision&) { car->GetComponent<BoxCollider>()->enabled(false); };
    Physics::Simulate();
    EXPECT_EQ(Told(car).back(), "collision far");
    EXPECT_TRUE(Told(far).empty()) << "the car left the world before the far side was told";
    EXPECT_EQ(PhysicsWorld::contactCount(), 0);
}

TEST_F(PhysicsTest, BrokenPositionsTakeNoPart) {
    const float nan = std::nanf("");
    GameObject* lost = Box("lost", {.position = {nan, 0, 0}, .body = true});
    GameObject* huge = Box("huge", {.position = {3e38f, 0, 0}, .size = {3e38f, 1, 1}, .body = true});
    GameObject* car = Box("car", {.position = {0, 0, 0}, .body = true});
    Steps(2);
    EXPECT_TRUE(Told(lost).empty());
    EXPECT_TRUE(Told(car).empty());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({nan, 5, 0}, {0, -1, 0}), 100, Physics::kAllLayers, hit));
    EXPECT_TRUE(Physics::OverlapBox({nan, 0, 0}, Vector3(1)).empty());
    huge->transform().position({0, 0, 0});
    Physics::Simulate();
    EXPECT_EQ(Told(car), Lines{"collision huge"});
}

TEST_F(PhysicsTest, TopSpeedCannotCarryACarThroughAOneCellObstacle) {
    // A car placed by position each step at the top speed of 40 units/s: 0.8 units per 0.02 s step. A box of
    // length L passes a wall of thickness T unseen only if one step jumps the whole overlap span L + T.
    const float step = 40.0f * Time::fixedDeltaTime();
    ASSERT_NEAR(step, 0.8f, 1e-6f);
    struct Case {
        const char* name;
        float length;
        float thickness;
        bool alwaysCaught;
    } cases[] = {
        {"one-cell car, one-cell obstacle", 1.0f, 1.0f, true},
        {"car length 2, one-cell obstacle", 2.0f, 1.0f, true},
        {"car length 3, thin kerb", 3.0f, 0.1f, true},
        {"a sliver against a thin post can jump it", 0.1f, 0.5f, false},
    };
    for (const Case& c : cases) {
        int missed = 0;
        float deepestFirstContact = 0.0f;
        // Every start offset within one step, so every way the steps can fall against the wall is tried.
        for (float phase = 0.0f; phase < step; phase += 0.02f) {
            ResetEngine();
            GameObject* car = Box("car", {.position = {0, 0.5f, phase}, .size = {1, 1, c.length}, .body = true});
            Box("obstacle", {.position = {0, 0.5f, 5.0f}, .size = {1, 1, c.thickness}, .layer = 9});
            while (car->transform().position().z < 10.0f && Told(car).empty()) {
                MoveBy(car, {0, 0, step});
                Physics::Simulate();
            }
            if (Told(car).empty())
                ++missed;
            else
                deepestFirstContact =
                    std::max(deepestFirstContact, -LogOf(car).collisions[0].GetContact(0).separation);
        }
        // Told in the step it first went in, so the mover is less than a step deep: the grid snap after a hit
        // (round to the nearest cell after pulling back a third) needs less than 5/6 of a cell.
        EXPECT_LE(deepestFirstContact, step) << c.name;
        if (c.alwaysCaught)
            EXPECT_EQ(missed, 0) << c.name;
        else
            EXPECT_GT(missed, 0) << c.name;
    }
}

TEST_F(PhysicsTest, ScenesTornDownAtExitStillFindTheWorld) {
    // A fresh process, so the world is made after the scenes and static teardown runs in the risky order.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Box("car", {.body = true});
            Box("post", {.position = {0, 0, 0.5f}});
            Physics::Simulate();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
