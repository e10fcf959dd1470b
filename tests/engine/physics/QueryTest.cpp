/*
 * Checks the two scene queries, Raycast and OverlapBox, against real objects: which colliders they
 * report under a layer mask and a trigger setting, and how soon they notice a change. The scenes
 * are built with the fixture's Box, and no simulation step is run, so the queries have to work
 * from the objects' present state.
 */
#include "PhysicsFixture.h"

// Seen from y = 10 the tops lie at 5.5 (road, a trigger), 3 (button), 1 (car) and 0 (floor), which
// gives the distances 4.5, 7, 9 and 10. Road and floor share layer 0, so the default-layers row
// reaches the floor only because triggers are ignored. The too-short row stops at 8.9, just before
// the car at 9.
TEST_F(PhysicsTest, RaycastFindsTheNearestHitOnTheMask) {
    // Stacked under a camera looking down: a button plate on layer 10 above a car above the floor.
    GameObject* floor = Box("floor", {.position = {0, -0.5f, 0}, .size = {10, 1, 10}});
    GameObject* car = Box("car", {.position = {0, 0.5f, 0}, .body = true, .layer = 8});
    GameObject* button = Box("button", {.position = {0, 3, 0}, .size = {2, 0, 2}, .layer = 10});
    button->tag("WorldSpaceButton");
    GameObject* road = Box("road", {.position = {0, 5, 0}, .size = {4, 1, 4}, .trigger = true});
    const Ray down({0.2f, 10, 0.1f}, {0, -1, 0});

    struct Case {
        const char* name;
        int mask;
        float maxDistance;
        QueryTriggerInteraction triggers;
        GameObject* expected;
        float distance;
    } cases[] = {
        {"everything", Physics::kAllLayers, Physics::kInfinity, QueryTriggerInteraction::Collide, road, 4.5f},
        {"skipping triggers", Physics::kAllLayers, 100, QueryTriggerInteraction::Ignore, button, 7},
        {"buttons only", LayerMask::Bit(10), Physics::kInfinity, QueryTriggerInteraction::Collide, button, 7},
        {"cars only", LayerMask::Bit(8), 1000, QueryTriggerInteraction::Collide, car, 9},
        {"default layers", LayerMask::Bit(0), 100, QueryTriggerInteraction::Ignore, floor, 10},
        {"too short", LayerMask::Bit(8), 8.9f, QueryTriggerInteraction::Collide, nullptr, 0},
        {"empty mask", 0, 100, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The arguments run distance, mask, hit, triggers. Distance and mask are both numbers, so
        // swapping them would still compile.
        const bool found = Physics::Raycast(down, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(&hit.collider->gameObject(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        // The ray points straight down, so the height of the hit is the start height minus the
        // distance.
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.name;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, 100, LayerMask::Bit(10), hit));
    EXPECT_TRUE(hit.collider->gameObject().CompareTag("WorldSpaceButton"));
    ASSERT_TRUE(Physics::Raycast(down, 100, LayerMask::Bit(8), hit));
    // The hit also carries the body and transform of the object struck, so callers need no lookup
    // of their own.
    EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &car->transform());
}

TEST_F(PhysicsTest, RaycastSeesCollidersWhereTheyStandNow) {
    GameObject* car = Box("car", {.position = {0, 0.5f, 0}, .body = true});
    const Ray down({5, 10, 0}, {0, -1, 0});
    RaycastHit hit;
    // The ray falls at x = 5 while the car stands at x = 0, so this first cast has to miss.
    EXPECT_FALSE(Physics::Raycast(down, 100, Physics::kAllLayers, hit));
    car->transform().position({5, 0.5f, 0});  // moved in Update, no physics step since
    EXPECT_TRUE(Physics::Raycast(down, 100, Physics::kAllLayers, hit));
    car->GetComponent<BoxCollider>()->enabled(false);
    EXPECT_FALSE(Physics::Raycast(down, 100, Physics::kAllLayers, hit));
    // Switched on again first, so that the miss below can come from Destroy alone. No frame has
    // run by then: an object waiting for destruction is already gone for queries.
    car->GetComponent<BoxCollider>()->enabled(true);
    Destroy(car);
    EXPECT_FALSE(Physics::Raycast(down, 100, Physics::kAllLayers, hit)) << "destroyed at the end of the frame";
    // A ray from inside a box does not hit it.
    GameObject* post = Box("post", {.position = {0, 0, 0}, .size = {2, 2, 2}});
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), 100, Physics::kAllLayers, hit));
    // The same box is hit from outside, which shows that the miss above came from the starting
    // point.
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), 100, Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->gameObject(), post);
}

// The query is a unit box at the origin, given by half extents, while Box takes full sizes. Turned
// by 45 degrees it reaches 0.707 along x, so with the other box's 0.5 it gets to objects within
// 1.207: "beside" at 1.1 and "neighbour" at 1. "diagonal" is lost, since there the turned box
// shows a flat side.
TEST_F(PhysicsTest, OverlapBoxTurnsTheQueryBox) {
    Box("beside", {.position = {1.1f, 0, 0}, .layer = 8});
    Box("diagonal", {.position = {0.95f, 0, 0.95f}, .layer = 8});
    Box("neighbour", {.position = {-1, 0, 0}, .layer = 8});  // shares a face with the query box
    Box("obstacle", {.position = {0, 0, -1.2f}, .layer = 9});
    Box("trigger", {.position = {0, 0, 0.9f}, .trigger = true, .layer = 8});

    // Lists are compared in order, and the expected names stand in the order in which the objects
    // were created.
    auto names = [](const std::vector<BoxCollider*>& found) {
        Lines list;
        for (BoxCollider* c : found) list.push_back(c->gameObject().name());
        return list;
    };
    const Vector3 half(0.5f);
    const int clearance = LayerMask::Bit(8);
    // Quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, half, Quaternion(1, 0, 0, 0), clearance)),
              (Lines{"diagonal", "trigger"}));
    // Turned, its corners reach past the shared face and the one beside, but no longer into the diagonal one.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, half, Math::Euler(0, 45, 0), clearance)),
              (Lines{"beside", "neighbour", "trigger"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, half, Math::Euler(0, 45, 0), clearance,
                                        QueryTriggerInteraction::Ignore)),
              (Lines{"beside", "neighbour"}));
    // Without further arguments the query is unturned, covers the layers used here and includes
    // triggers. Its longer z half extent reaches -1, past the obstacle's near side at -0.7.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 1.0f})),
              (Lines{"diagonal", "obstacle", "trigger"}));
}
