/*
 * Checks the layer name table, the matrix of which layers collide, and how objects on an invalid
 * layer are treated. Names and matrix are shared engine state that Physics::Reset puts back to
 * defaults, which the first two tests confirm at their end.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

TEST_F(PhysicsTest, LayerNamesMapBothWaysAndResetToDefaults) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::NameToLayer("Movable"), -1);
    LayerMask::SetLayerName(11, "Movable");
    LayerMask::SetLayerName(31, "Hyaline");
    EXPECT_EQ(LayerMask::NameToLayer("Movable"), 11);
    EXPECT_EQ(LayerMask::LayerToName(31), "Hyaline");
    // Bit 31 is the sign bit of an int, so it is shifted as unsigned and then cast; the combined
    // mask is negative.
    EXPECT_EQ(LayerMask::GetMask("Movable", "Hyaline"), (1 << 11) | static_cast<int>(1u << 31));
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);

    LogCapture log;
    LayerMask::SetLayerName(12, "Movable");  // taken
    LayerMask::SetLayerName(32, "Outside");
    LayerMask::SetLayerName(-1, "Outside");
    // One error for each refused call: a name already in use, and an index on either side of 0 to
    // 31. The count is taken before GetMask below, which logs as well.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Movable"), 11);
    EXPECT_EQ(LayerMask::LayerToName(12), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit and is logged, while the known names still count.
    EXPECT_EQ(LayerMask::GetMask("Movable", "Missing"), 1 << 11);
    EXPECT_TRUE(log.ContainsFragment("Missing"));

    Physics::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Movable"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(PhysicsTest, CollisionMatrixIsSymmetricAndGuardsItsBounds) {
    EXPECT_TRUE(Physics::LayersCollide(8, 9));
    Physics::IgnoreLayerCollision(8, 9);
    // The pair was set as (8, 9) and is read as (9, 8), so the order of the arguments must not
    // matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::LayersCollide(8, 9));
    EXPECT_TRUE(Physics::LayersCollide(8, 8));
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_TRUE(Physics::LayersCollide(8, 9));
    Physics::IgnoreLayerCollision(5, 5);
    EXPECT_FALSE(Physics::LayersCollide(5, 5));

    LogCapture log;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Out of range, both questions answer false, so one is not simply the negation of the other
    // there.
    EXPECT_FALSE(Physics::LayersCollide(-1, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 99));

    Physics::Reset();
    EXPECT_TRUE(Physics::LayersCollide(5, 5));
}

TEST_F(PhysicsTest, ObjectsOnLayersOutsideTheRangeTakeNoPart) {
    GameObject* odd = Box("odd", {.position = {0, 0, 0}, .body = true, .layer = 40});
    GameObject* car = Box("car", {.position = {0, 0, 0.5f}, .body = true});
    // The boxes overlap by half and both have bodies, so only layer 40 keeps the contact from
    // being told, and to neither side.
    Physics::Simulate();
    EXPECT_TRUE(Told(odd).empty());
    EXPECT_TRUE(Told(car).empty());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), 3.0f, Physics::kAllLayers, hit));
}
