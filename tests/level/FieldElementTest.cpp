/*
 * Checks the grid arithmetic of a footprint measured in cells: its size and rectangles at a given
 * cell size, the offset for each quarter turn, and the cells it covers when turned about an
 * anchor. Cases build a footprint with the helper and compare results with values worked out by
 * hand. Angles other than 0, 90, 180 and 270 must give a zero offset or an empty cell list plus
 * one logged error per call.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "level/FieldElement.h"

namespace {

FieldElement Footprint(int width, int length, float horizontal = 0.0f, float vertical = 0.0f) {
    FieldElement e;
    e.size = {width, length};
    e.horizontalOffset = horizontal;
    e.verticalOffset = vertical;
    return e;
}

}  // namespace

TEST(FieldElement, EditorGeometryInsetsByTheOffsets) {
    // Each offset comes off both sides: 3 * 10 - 2 * 2 = 26 wide and 5 * 10 - 2 * 4 = 42 high,
    // starting at 100 + 2 and 50 + 4.
    const FieldElement e = Footprint(3, 5, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(e.GetWidth(10.0f), 26.0f);
    EXPECT_FLOAT_EQ(e.GetHeight(10.0f), 42.0f);
    EXPECT_EQ(e.GetFullRect(100.0f, 50.0f, 10.0f), (FieldRect{100.0f, 50.0f, 30.0f, 50.0f}));
    EXPECT_EQ(e.GetRect(100.0f, 50.0f, 10.0f), (FieldRect{102.0f, 54.0f, 26.0f, 42.0f}));
}

TEST(FieldElement, GetOffsetByAngleAndItsErrorText) {
    const FieldElement e = Footprint(3, 5);
    const std::pair<int, Vector2> cases[] = {{0, {0, 0}}, {90, {8, 0}}, {180, {8, 8}}, {270, {0, 8}}};
    for (const auto& [angle, expected] : cases) EXPECT_EQ(e.GetOffset(8.0f, angle), expected) << angle;

    LogCapture log;
    EXPECT_EQ(e.GetOffset(8.0f, -90), Vector2(0, 0));
    EXPECT_EQ(e.GetOffset(8.0f, 45), Vector2(0, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Incorect angle in GetOffset"));
}

TEST(FieldElement, GetGridCellsTruncatesTheAnchorAndTurnsTheFootprint) {
    const FieldElement car = Footprint(3, 5);
    // The anchor truncates to (2, 4). At 90 the length runs toward negative x and is walked first,
    // the width toward positive y, so the last cell is (2 - 4, 4 + 2).
    const std::vector<Vector2Int> cells = car.GetGridCells({2.9f, 4.2f}, 90);
    ASSERT_EQ(cells.size(), 15u);
    const std::vector<Vector2Int> head(cells.begin(), cells.begin() + 5);
    EXPECT_EQ(head, (std::vector<Vector2Int>{{2, 4}, {1, 4}, {0, 4}, {-1, 4}, {-2, 4}}));
    EXPECT_EQ(cells.back(), Vector2Int(-2, 6));

    // Negative anchors truncate toward zero, not down.
    EXPECT_EQ(Footprint(1, 1).GetGridCells({-1.5f, -0.5f}, 0), (std::vector<Vector2Int>{{-1, 0}}));

    const std::pair<int, std::vector<Vector2Int>> byAngle[] = {
        {0, {{5, 5}, {5, 6}, {6, 5}, {6, 6}, {6, 7}, {5, 7}}},
        {90, {{5, 5}, {4, 5}, {3, 5}, {5, 6}, {4, 6}, {3, 6}}},
        {180, {{5, 5}, {5, 4}, {5, 3}, {4, 5}, {4, 4}, {4, 3}}},
        {270, {{5, 5}, {6, 5}, {7, 5}, {5, 4}, {6, 4}, {7, 4}}},
    };
    // The table lists cells in a different order from the walk, so only membership is compared.
    auto asSet = [](const std::vector<Vector2Int>& v) {
        std::set<std::pair<int, int>> s;
        for (auto c : v) s.insert({c.x, c.y});
        return s;
    };
    for (const auto& [angle, expected] : byAngle) {
        EXPECT_EQ(asSet(Footprint(2, 3).GetGridCells({5, 5}, angle)), asSet(expected)) << angle;
    }
}

TEST(FieldElement, GetGridCellsRejectsOtherAngles) {
    LogCapture log;
    // Angles are not wrapped: 360 is refused rather than read as 0, and -90 rather than as 270.
    for (int angle : {-90, 360, 45}) EXPECT_TRUE(Footprint(3, 5).GetGridCells({1, 1}, angle).empty()) << angle;
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Incorect angle in GetGridCells"));
}
