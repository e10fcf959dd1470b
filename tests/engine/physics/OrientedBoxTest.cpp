/*
 * Checks the box geometry under the physics code: whether two boxes overlap, how deep and along
 * which normal, how a box is built from a transform, and where a ray enters it. Most tests place a
 * unit box at the origin and a second shape at a distance chosen so that the expected result
 * follows from adding half extents. Overlap and ray rules are held in tables, one row per edge
 * case, with the row's name printed on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/OrientedBox.h"

namespace {

// Takes the full size and halves it, since FromRotation wants half extents. Only yaw can be set;
// tests that need another axis call FromRotation themselves.
OrientedBox Box(Vector3 center, Vector3 size = Vector3(1.0f), float yaw = 0.0f) {
    return OrientedBox::FromRotation(center, size * 0.5f, Math::Euler(0.0f, yaw, 0.0f));
}

}  // namespace

// Depth on an axis is the sum of both reaches minus the centre distance. The long box gives 0.5 +
// 1.5 - 2 = 0, a mere touch, which must not count. A centre at 1 - 3 * kTouchTolerance gives a
// depth of three tolerances, which must. The flat plate still overlaps because on y the unit box
// alone reaches 0.5 past its plane.
TEST(OrientedBox, OverlapNeedsDepthBeyondTheTolerance) {
    struct Case {
        const char* name;
        OrientedBox other;
        bool overlaps;
    } cases[] = {
        {"shared face", Box({1, 0, 0}), false},
        {"shared face of a long box", Box({0, 0, 2}, {1, 1, 3}), false},
        {"shared face, both turned a quarter", Box({0, 0, 1}, {1, 1, 1}, 90.0f), false},
        {"shared corner edge", Box({1, 0, 1}), false},
        {"depth inside the tolerance", Box({1.0f - 0.5f * kTouchTolerance, 0, 0}), false},
        {"depth just past the tolerance", Box({1.0f - 3.0f * kTouchTolerance, 0, 0}), true},
        {"clear gap", Box({1.5f, 0, 0}), false},
        {"half inside", Box({0.5f, 0, 0}), true},
        {"same place", Box({0, 0, 0}), true},
        {"plate without thickness through it", Box({0, 0, 0}, {3, 0, 3}), true},
    };
    const OrientedBox unit = Box({0, 0, 0});
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesOverlap(unit, c.other), c.overlaps) << c.name;
        // The answer may not depend on which box comes first, so each row runs both ways.
        EXPECT_EQ(BoxesOverlap(c.other, unit), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(OrientedBox, TurnedBoxReachesWhereAnAlignedOneDoesNot) {
    const OrientedBox unit = Box({0, 0, 0});
    // Beside the unit box: the corner of the 45° box reaches 0.707 toward it, an aligned face only 0.5.
    EXPECT_TRUE(BoxesOverlap(unit, Box({1.1f, 0, 0}, Vector3(1.0f), 45.0f)));
    // Aligned, the two reaches add up to 1.0 and leave a gap of 0.1 at a distance of 1.1.
    EXPECT_FALSE(BoxesOverlap(unit, Box({1.1f, 0, 0})));
    // On the diagonal it is the other way round: the aligned corners meet, the turned box shows a face.
    EXPECT_TRUE(BoxesOverlap(unit, Box({0.95f, 0, 0.95f})));
    // The centres are 0.95 * 1.414 = 1.34 apart along the diagonal. The unit box's corner reaches
    // 0.707 and the turned face 0.5, together 1.207, so a gap of about 0.14 remains.
    EXPECT_FALSE(BoxesOverlap(unit, Box({0.95f, 0, 0.95f}, Vector3(1.0f), 45.0f)));
}

// The upper edge of the lower cube runs along z and the lower edge of the upper cube along x, so
// their cross product, the y axis, is the one that shows the gap. A test of face normals alone
// would report an overlap here.
TEST(OrientedBox, EdgeToEdgeGapIsFoundOnTheCrossAxis) {
    // Two cubes standing on edges that cross at right angles, 0.01 apart: no face axis separates them.
    const float ridge = std::sqrt(2.0f) / 2.0f;
    const OrientedBox lower = OrientedBox::FromRotation({0, 0, 0}, Vector3(0.5f), Math::Euler(0, 0, 45));
    OrientedBox upper = OrientedBox::FromRotation({0, 2 * ridge + 0.01f, 0}, Vector3(0.5f), Math::Euler(45, 0, 0));
    EXPECT_FALSE(BoxesOverlap(lower, upper));
    // Lowering the upper box by 0.02 turns the gap of 0.01 into a depth of 0.01.
    upper.center.y -= 0.02f;
    BoxPenetration p;
    ASSERT_TRUE(BoxesOverlap(lower, upper, &p));
    EXPECT_NEAR(p.depth, 0.01f, 1e-4f);
    // The normal belongs to the first argument: the lower box would have to move down to get free.
    EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
}

TEST(OrientedBox, PenetrationIsTheShallowestAxisPointingAwayFromTheOther) {
    BoxPenetration p;
    // Depths are 1 - 0.8 = 0.2 on x, 0.9 on y and 1 on z, so x wins, and the normal points to -x
    // because the other box lies at +x.
    ASSERT_TRUE(BoxesOverlap(Box({0, 0, 0}), Box({0.8f, 0.1f, 0}), &p));
    EXPECT_NEAR(p.depth, 0.2f, 1e-5f);
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-5f);
    // The long box spans z from -4.2 to -0.2 and the unit box starts at -0.5, which leaves a depth
    // of 0.3 and pushes toward +z.
    ASSERT_TRUE(BoxesOverlap(Box({0, 0, 0}), Box({0, 0, -2.2f}, {1, 1, 4}), &p));
    EXPECT_NEAR(p.depth, 0.3f, 1e-5f);
    EXPECT_NEAR(p.normal.z, 1.0f, 1e-5f);
}

TEST(OrientedBox, FromTransformScalesAndTurnsTheLocalBox) {
    const Quaternion yaw90 = Math::Euler(0, 90, 0);
    const Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)) * glm::mat4_cast(yaw90) *
                      glm::scale(Matrix4(1.0f), Vector3(2, 1, 3));
    // The local centre (0, 0, 1) is scaled to 3 along z, turned onto +x and moved by 10, giving x
    // = 13. The negative z size must still give a positive half extent: 1 * 3 / 2 = 1.5.
    const OrientedBox box = OrientedBox::FromTransform(m, yaw90, {0, 0, 1}, {1, 2, -1});
    // Local +z turns to world +x under a yaw of 90.
    EXPECT_NEAR(box.center.x, 13.0f, 1e-5f);
    EXPECT_NEAR(box.halfExtents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.halfExtents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(box.halfExtents.z, 1.5f, 1e-5f);
    const Aabb bounds = box.Bounds();
    // Bounds are measured along the world axes, so the yaw swaps the extents: the box's z length
    // of 3 shows up on x and its x length of 2 on z.
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.z - bounds.min.z, 2.0f, 1e-5f);
}

// Distances are in world units whatever the length of the direction: the row with (0, -3, 0) still
// expects 5 - 0.5 = 4.5. The turned box reaches 0.707 - 0.6 = 0.107 toward the ray at z = 0.6, so
// the hit comes at about 4.893. A ray that starts inside, or has no direction, reports no hit.
TEST(OrientedBox, RayEntersThroughTheNearestFace) {
    struct Case {
        const char* name;
        OrientedBox box;
        Ray ray;
        float maxDistance;
        bool hits;
        float distance;
        Vector3 normal;
    } cases[] = {
        {"straight down", Box({0, 0, 0}), Ray({0, 5, 0}, {0, -3, 0}), 100, true, 4.5f, {0, 1, 0}},
        {"from the side", Box({0, 0, 0}), Ray({-3, 0.2f, 0.1f}, {1, 0, 0}), 100, true, 2.5f, {-1, 0, 0}},
        {"too short", Box({0, 0, 0}), Ray({0, 5, 0}, {0, -1, 0}), 4.4f, false, 0, {}},
        {"unlimited",
         Box({0, 0, 0}),
         Ray({0, 5, 0}, {0, -1, 0}),
         std::numeric_limits<float>::infinity(),
         true,
         4.5f,
         {0, 1, 0}},
        {"passes beside", Box({0, 0, 0}), Ray({0.6f, 5, 0}, {0, -1, 0}), 100, false, 0, {}},
        {"points away", Box({0, 0, 0}), Ray({0, 5, 0}, {0, 1, 0}), 100, false, 0, {}},
        {"starts inside", Box({0, 0, 0}), Ray({0, 0.2f, 0}, {0, -1, 0}), 100, false, 0, {}},
        {"parallel outside", Box({0, 0, 0}), Ray({0, 0.6f, -5}, {0, 0, 1}), 100, false, 0, {}},
        {"plate without thickness",
         Box({0, 0, 0}, {2, 2, 0}),
         Ray({0.5f, 0.5f, -4}, {0, 0, 1}),
         100,
         true,
         4.0f,
         {0, 0, -1}},
        {"turned box reaches out",
         Box({0, 0, 0}, Vector3(1.0f), 45.0f),
         Ray({-5, 0, 0.6f}, {1, 0, 0}),
         100,
         true,
         5.0f - (std::sqrt(2.0f) / 2.0f - 0.6f),
         {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        {"aligned box does not", Box({0, 0, 0}), Ray({-5, 0, 0.6f}, {1, 0, 0}), 100, false, 0, {}},
        {"zero direction", Box({0, 0, 0}), Ray({0, 5, 0}, {0, 0, 0}), 100, false, 0, {}},
    };
    for (const Case& c : cases) {
        const auto hit = RaycastBox(c.box, c.ray, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        // A row that expects a miss has nothing more to compare; its distance and normal are
        // fillers.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f) << c.name;
    }
}

// Ordered comparisons with NaN are false, so a check that merely looks for a separating gap would
// find none and report an overlap. The broken box must be turned down explicitly, even against
// itself.
TEST(OrientedBox, NonFiniteBoxesNeitherOverlapNorGetHit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const OrientedBox broken = Box({nan, 0, 0});
    EXPECT_FALSE(broken.IsFinite());
    EXPECT_FALSE(BoxesOverlap(Box({0, 0, 0}), broken));
    EXPECT_FALSE(BoxesOverlap(broken, broken));
    EXPECT_FALSE(RaycastBox(broken, Ray({0, 5, 0}, {0, -1, 0}), 100).has_value());
}
