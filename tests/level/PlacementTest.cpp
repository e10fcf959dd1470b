/*
 * Checks the rule that turns a record's grid anchor, angle and footprint into a world position,
 * and the reverse step from a placed body back to grid cells. Columns grow along +x while rows
 * grow along -z, so the lot's height enters each conversion of a row. The first tests use
 * positions worked out by hand; the grid test then compares three independent ways of finding the
 * covered cells, so a change to one side of the rule alone shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "level/Placement.h"

namespace {

std::shared_ptr<const MovableObject> Car(int width, int length) {
    auto car = std::make_shared<MovableObject>();
    car->fieldElement.size = {width, length};
    return car;
}

void ExpectVec(Vector3 actual, Vector3 expected, const std::string& label) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << label;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << label;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << label;
}

}  // namespace

TEST(Placement, EveryAngleTurnsTheHalfFootprintAndShiftsByOneCell) {
    // A 3 x 5 car anchored at (2, 3) in a lot 12 rows tall.
    struct Case {
        int angle;
        Vector3 offset;
        Vector3 position;
    };
    // At angle 0 the centre is x = 2 + 1.5 = 3.5 and z = 12 - 3 - 2.5 = 6.5. Turning moves the
    // anchor cell to another corner of the body, which costs one cell: at 90, x = 2 - 2.5 + 1 =
    // 0.5; at 180, x also gains one and z = 9 + 2.5 - 1 = 10.5; at 270 only z loses one, giving
    // 9.5.
    const Case cases[] = {
        {0, {1.5f, 0, -2.5f}, {3.5f, 0, 6.5f}},     {90, {-2.5f, 0, -1.5f}, {0.5f, 0, 7.5f}},
        {-270, {-2.5f, 0, -1.5f}, {0.5f, 0, 7.5f}}, {180, {-1.5f, 0, 2.5f}, {1.5f, 0, 10.5f}},
        {-180, {-1.5f, 0, 2.5f}, {1.5f, 0, 10.5f}}, {270, {2.5f, 0, 1.5f}, {4.5f, 0, 9.5f}},
        {-90, {2.5f, 0, 1.5f}, {4.5f, 0, 9.5f}},
    };
    for (const Case& c : cases) {
        const MovableObjectData data(Car(3, 5), {2, 3}, c.angle, false);
        const ElementPlacement p = PlaceElement(data, {10, 12});
        const std::string label = "angle " + std::to_string(c.angle);
        ExpectVec(p.offset, c.offset, label);
        ExpectVec(p.position, c.position, label);
        // The yaw keeps the record's own signed angle: -270 lands where 90 does but is not
        // rewritten to 90.
        EXPECT_FLOAT_EQ(p.yaw, static_cast<float>(c.angle)) << label;
    }
}

TEST(Placement, DefaultRecordStandsAtItsWorldPositionAndKeepsTheOffset) {
    // Two lots of different height must give the same result, because a default record's position
    // is already in world units: (3, 7) becomes x = 3, z = 7 with no row flip.
    for (Vector2 lot : {Vector2(10, 12), Vector2(40, 90)}) {
        const MovableObjectData data(Car(3, 9), {3, 7}, 90, true);
        const ElementPlacement p = PlaceElement(data, lot, {0.25f, 0, -4});
        ExpectVec(p.position, {3, 0, 7}, "default");
        ExpectVec(p.offset, {0.25f, 0, -4}, "kept offset");
        EXPECT_FLOAT_EQ(p.yaw, 90.0f);
    }
}

TEST(Placement, RoadPieceUsesItsFirstPosition) {
    auto road = std::make_shared<Movement>();
    road->fieldElement.size = {4, 2};
    MovementData data;
    data.element = road;
    data.positions = {{1, 2}, {9, 9}};
    // Half the 4 x 2 footprint is added to the anchor: x = 1 + 2 = 3, z = 20 - 2 - 1 = 17. The
    // second position must not matter.
    ExpectVec(PlaceMovement(data, {10, 20}), {3, 0, 17}, "road");
    data.positions.clear();
    ExpectVec(PlaceMovement(data, {10, 20}), {0, 0, 0}, "no position");
}

// The cells a record claims in the grid must be exactly the world cells its placed body covers: the solver
// and the loader reason on cells, the game's physics on world boxes.
TEST(Placement, GridCellsAreTheWorldCellsOfThePlacedBody) {
    const Vector2 lot{20, 24};
    const Vector2Int footprints[] = {{3, 5}, {3, 6}, {3, 9}, {2, 2}, {1, 1}, {3, 1}};
    // These anchors leave room for nine cells in each direction, so no body is cut off by the lot.
    // The tightest is column 11 at angle 270, which reaches column 19, the last of 20.
    const Vector2 anchors[] = {{9, 9}, {10, 12}, {11, 10}};
    for (Vector2Int size : footprints) {
        FieldElement fe;
        fe.size = size;
        for (int angle : {0, 90, 180, 270}) {
            for (Vector2 anchor : anchors) {
                const ElementPlacement p = PlaceElement(anchor, angle, false, Vector2(size), lot);
                // Body corners in the world, from the placed centre and the turned half extents.
                const Vector3 half = RotateYaw(p.yaw, {size.x * 0.5f, 0, size.y * 0.5f});
                // A turn can make a half extent negative, so its size is taken before the edges
                // are formed; otherwise min and max would swap and no cell would match.
                const float minX = p.position.x - std::fabs(half.x), maxX = p.position.x + std::fabs(half.x);
                const float minZ = p.position.z - std::fabs(half.z), maxZ = p.position.z + std::fabs(half.z);
                std::set<std::pair<int, int>> world;
                for (int c = 0; c < static_cast<int>(lot.x); ++c) {
                    for (int r = 0; r < static_cast<int>(lot.y); ++r) {
                        const float x = c + 0.5f, z = lot.y - r - 0.5f;  // centre of cell (c, r)
                        // Body edges lie on whole numbers and cell centres on halves, so small
                        // rounding in the rotation cannot change which cells count as covered.
                        if (x > minX && x < maxX && z > minZ && z < maxZ) world.insert({c, r});
                    }
                }
                std::set<std::pair<int, int>> grid;
                for (Vector2Int cell : fe.GetGridCells(anchor, angle)) grid.insert({cell.x, cell.y});
                const std::string label =
                    std::to_string(size.x) + "x" + std::to_string(size.y) + " at " + std::to_string(angle);
                EXPECT_EQ(grid, world) << label;

                // The way back starts from the world position alone, without the anchor, and must
                // recover the same cells.
                const auto body = BodyCells(p.position, p.yaw, Vector2(size), lot);
                ASSERT_TRUE(body) << label;
                std::set<std::pair<int, int>> rect;
                for (int c = body->col; c < body->col + body->cols; ++c)
                    for (int r = body->row; r < body->row + body->rows; ++r) rect.insert({c, r});
                EXPECT_EQ(rect, world) << label;
            }
        }
    }
}

TEST(Placement, BodyCellsRefusesBodiesOffTheGrid) {
    EXPECT_FALSE(BodyCells({3.2f, 0, 7}, 0, {3, 5}, {20, 20}));
    // At angle 0 this centre would fit the grid, with edges at x 2 and 5, z 5 and 10; only the 45
    // degree yaw rules it out.
    EXPECT_FALSE(BodyCells({3.5f, 0, 7.5f}, 45, {3, 5}, {20, 20}));
    EXPECT_FALSE(BodyCells({1e9f, 0, 7.5f}, 0, {3, 5}, {20, 20}));
    // The first column is 14.5 - 1.5 = 13. The first row is measured from the top edge: 24 - (12.5
    // + 2.5) = 9.
    EXPECT_EQ(BodyCells({14.5f, 0, 12.5f}, 0, {3, 5}, {18, 24}), (CellRect{13, 9, 3, 5}));
}

TEST(Placement, AnglesTheRuleKnows) {
    for (int a : {0, 90, 180, 270, -90, -180, -270}) EXPECT_TRUE(IsPlacementAngle(a)) << a;
    // Whole turns and beyond are refused rather than reduced, so 450 does not pass as 90.
    for (int a : {45, 360, -360, 1, 450}) EXPECT_FALSE(IsPlacementAngle(a)) << a;
}
