/*
 * Compares the grid's box queries with a plain scan over every box, through insertion, movement,
 * removal and return. The bounds vector mirrors the grid, with the index as the item number, so
 * each change must be made to both before the next comparison. A second test covers an empty grid,
 * absent items and a negative index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/BroadphaseGrid.h"

namespace {

// Every box spans 0 to 1 in y, so only x and z decide whether two of them overlap.
Aabb At(float x, float z, float width, float depth) { return {{x, 0, z}, {x + width, 1, z + depth}}; }

std::vector<int> Visited(BroadphaseGrid& grid, const Aabb& box) {
    std::vector<int> seen;
    grid.Query(box, [&](int item) { seen.push_back(item); });
    // Sorting makes the visiting order irrelevant but keeps duplicates, so an item reported twice
    // still fails the comparison with the scan.
    std::sort(seen.begin(), seen.end());
    return seen;
}

std::vector<int> BruteForce(const std::vector<Aabb>& bounds, const Aabb& box) {
    std::vector<int> expected;
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i)
        if (!bounds[i].IsEmpty() && bounds[i].IsFinite() && bounds[i].Overlaps(box)) expected.push_back(i);
    return expected;
}

void ExpectMatchesBruteForce(BroadphaseGrid& grid, const std::vector<Aabb>& bounds) {
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i) {
        if (bounds[i].IsEmpty() || !bounds[i].IsFinite()) continue;
        // Each box is its own query, so it must find itself as well as its neighbours. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Visited(grid, bounds[i]), BruteForce(bounds, bounds[i])) << "item " << i;
    }
    // In turn: a spot inside the lot, a place with nothing in it, the surroundings of the outlier
    // at 5000, and a box covering everything. Once the outlier has moved, the third must find
    // nothing.
    for (const Aabb& probe : {At(10.5f, 10.5f, 0.1f, 0.1f), At(-100, -100, 1, 1), At(4999, 4999, 3, 3),
                              At(-1e30f, -1e30f, 2e30f, 2e30f)})
        ASSERT_EQ(Visited(grid, probe), BruteForce(bounds, probe));
}

}  // namespace

TEST(BroadphaseGrid, QueriesFindExactlyTheOverlappingBoundsOnceAsItemsComeMoveAndGo) {
    // The fixed seed repeats the same layout from run to run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0.0f, 40.0f);
    std::uniform_int_distribution<int> length(1, 3);
    // Cars on whole cells, so many of them share faces and corners.
    auto car = [&](int i) {
        const float x = std::floor(position(random)), z = std::floor(position(random));
        const auto l = static_cast<float>(length(random));
        // Odd items lie along z and even ones along x. The largest start is 39 and the longest car
        // 3, so all stay within 0 to 42, on the floor added below.
        return i % 2 ? At(x, z, 1, l) : At(x, z, l, 1);
    };
    std::vector<Aabb> bounds;
    for (int i = 0; i < 300; ++i) bounds.push_back(car(i));
    bounds.push_back(At(-2, -2, 44, 44));    // a floor under everything
    bounds.push_back(At(5000, 5000, 1, 1));  // a far outlier
    bounds.push_back(Aabb::Empty());         // a free slot
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bounds.push_back({{nan, 0, 0}, {1, 1, 1}});

    BroadphaseGrid grid;
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i) grid.Update(i, bounds[i]);
    // 300 cars, the floor and the outlier; the empty box and the one with a NaN corner are not
    // counted. Only the floor counts as large.
    EXPECT_EQ(grid.count(), 302);
    EXPECT_EQ(grid.largeCount(), 1);
    ExpectMatchesBruteForce(grid, bounds);

    // Move a third of them, some by a hair within their cells, some across the lot; drop some; bring some
    // back.
    for (int i = 0; i < 300; i += 3)
        bounds[i] = i % 2 ? car(i) : At(bounds[i].min.x + 1e-3f, bounds[i].min.z, 1, 1);
    for (int i = 1; i < 300; i += 7) bounds[i] = Aabb::Empty();
    bounds[301] = At(20, 20, 1, 1);
    // Unchanged items are updated too, which must do no harm.
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i) grid.Update(i, bounds[i]);
    ExpectMatchesBruteForce(grid, bounds);
    // The assignment inside the argument gives the mirror and the grid the same random box, since
    // car draws new numbers on every call.
    for (int i = 1; i < 300; i += 7) grid.Update(i, bounds[i] = car(i));
    grid.Remove(300);
    bounds[300] = Aabb::Empty();
    EXPECT_EQ(grid.largeCount(), 0);
    ExpectMatchesBruteForce(grid, bounds);
}

TEST(BroadphaseGrid, EmptyGridAndAbsentItemsAnswerNothing) {
    BroadphaseGrid grid;
    EXPECT_TRUE(Visited(grid, At(0, 0, 1, 1)).empty());
    // None of these three calls may add anything: an empty box for an unknown item, removal of an
    // item never added, and a negative index.
    grid.Update(4, Aabb::Empty());
    grid.Remove(9);
    grid.Update(-1, At(0, 0, 1, 1));
    EXPECT_EQ(grid.count(), 0);
    EXPECT_TRUE(Visited(grid, At(0, 0, 1, 1)).empty());
    EXPECT_TRUE(grid.bounds(4).IsEmpty());
    grid.Update(2, At(0, 0, 1, 1));
    grid.Update(2, At(3, 3, 1, 1));  // the same item moved, not added twice
    EXPECT_EQ(grid.count(), 1);
    // The move must also take the item out of its old place.
    EXPECT_TRUE(Visited(grid, At(0, 0, 1, 1)).empty());
    EXPECT_EQ(Visited(grid, At(3.5f, 3.5f, 0.1f, 0.1f)), std::vector<int>{2});
}
