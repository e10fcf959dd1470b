#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "levelkit/Board.h"

namespace {

std::shared_ptr<const MovableObject> CarDefinition(int width, int length) {
    auto car = std::make_shared<MovableObject>();
    car->fieldElement.size = {width, length};
    return car;
}

std::set<std::pair<int, int>> RectCells(const CellRect& r) {
    std::set<std::pair<int, int>> cells;
    for (int c = r.col; c < r.col + r.cols; ++c)
        for (int row = r.row; row < r.row + r.rows; ++row) cells.insert({c, row});
    return cells;
}

}  // namespace

// The board takes its cells from the placement rule; they must be the cells GetGridCells lists for the
// record, and a forward move on the board must go where the car's nose points in the world.
TEST(Board, CarsStandOnTheirGridCellsAndDriveAlongTheirNose) {
    const auto car = CarDefinition(3, 6);
    for (int angle : {0, 90, 180, 270, -90, -180, -270}) {
        Level level(Vector2(20, 24));
        level.movableObjects.emplace_back(car, Vector2(10, 11), angle, false);
        const auto board = Board::FromLevel(level);
        ASSERT_TRUE(board) << angle;
        const BoardCar& b = board->Car(0);

        const int normal = ((angle % 360) + 360) % 360;
        std::set<std::pair<int, int>> grid;
        for (Vector2Int cell : car->fieldElement.GetGridCells({10, 11}, normal)) grid.insert({cell.x, cell.y});
        EXPECT_EQ(RectCells(b.cells), grid) << angle;

        // One forward step in grid cells, seen in the world: columns are +x, rows are -z.
        const float yaw = static_cast<float>(angle) * Math::kDeg2Rad;
        const Vector2 worldForward(std::sin(yaw), std::cos(yaw));
        const Vector2 gridStep =
            b.alongColumns ? Vector2(b.Step(Move::Forward), 0) : Vector2(0, -b.Step(Move::Forward));
        EXPECT_NEAR(gridStep.x, worldForward.x, 1e-5f) << angle;
        EXPECT_NEAR(gridStep.y, worldForward.y, 1e-5f) << angle;

        // The record anchor of those cells gives the record back.
        EXPECT_EQ(RecordAnchor(b.cells, normal), Vector2(10, 11)) << angle;
    }
}

TEST(Board, MovingObstaclesBlockTheirWholeFootprint) {
    auto gate = std::make_shared<Obstacle>();
    gate->fieldElement.size = {3, 1};
    gate->isMoving = true;
    Level level(Vector2(9, 12));
    level.obstacles.emplace_back(gate, Vector2(0, 0), 0, false);
    level.movableObjects.emplace_back(CarDefinition(3, 5), Vector2(0, 7), 0, false);
    const auto board = Board::FromLevel(level);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->ObstacleCount(), 1);
    EXPECT_EQ(board->MovingObstacleCount(), 1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(board->At(c, 0), Board::kBlocked);
    bool leaves = true;
    EXPECT_EQ(board->SlideDistance(0, board->Car(0).Step(Move::Forward), leaves), 6);
    EXPECT_FALSE(leaves);
    EXPECT_EQ(board->SlideDistance(0, board->Car(0).Step(Move::Backward), leaves), 0);
    EXPECT_TRUE(leaves);  // it already touches the bottom edge
}

TEST(Board, RefusesRecordsThatOverlapOrLeaveTheLot) {
    Level level(Vector2(9, 12));
    level.movableObjects.emplace_back(CarDefinition(3, 5), Vector2(0, 0), 0, false);
    level.movableObjects.emplace_back(CarDefinition(3, 5), Vector2(2, 4), 0, false);
    std::string error;
    EXPECT_FALSE(Board::FromLevel(level, &error));
    EXPECT_NE(error.find("movableObjects[1]"), std::string::npos);
    level.movableObjects.pop_back();
    level.movableObjects.emplace_back(CarDefinition(3, 5), Vector2(7, 0), 0, false);
    EXPECT_FALSE(Board::FromLevel(level, &error));
}
