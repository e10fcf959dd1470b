/*
 * Holds a lot as a grid of cell values beside a list of cars, and works out how far a car can
 * slide. FromLevel turns records into cell blocks with PlaceElement and BodyCells, and gives up at
 * the first one that does not fit. Lift, Put and Shift change the grid and placed_ together, so
 * IsFree and SlideDistance need to read only the grid.
 */
#include "levelkit/Board.h"

namespace {

// The remainder keeps the sign of the angle, hence the added turn: -90 becomes 270, and 270 stays
// 270.
int NormalAngle(int angle) { return ((angle % 360) + 360) % 360; }

}  // namespace

// Cells are stored row by row, with column c of row r at r * width_ + c.
Board::Board(int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width * height), kEmpty) {}

std::optional<Board> Board::FromLevel(const Level& level, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<Board> {
        if (error) *error = why;
        return std::nullopt;
    };
    Board board(static_cast<int>(level.size.x), static_cast<int>(level.size.y));
    for (size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& o = level.obstacles[i];
        if (!o.element) return fail("obstacles[" + std::to_string(i) + "] has no definition");
        const ElementPlacement p = PlaceElement(o, level.size);
        const auto cells = BodyCells(p.position, p.yaw, o.element->Size(), level.size);
        if (!cells || !board.AddObstacle(*cells, o.element->isMoving)) {
            return fail("obstacles[" + std::to_string(i) + "] is off the grid, outside the lot or on another");
        }
    }
    for (size_t i = 0; i < level.movableObjects.size(); ++i) {
        const MovableObjectData& m = level.movableObjects[i];
        if (!m.element) return fail("movableObjects[" + std::to_string(i) + "] has no definition");
        const ElementPlacement p = PlaceElement(m, level.size);
        const auto cells = BodyCells(p.position, p.yaw, m.element->Size(), level.size);
        // Any failure ends the build, so a car's index on the board equals its index in
        // movableObjects.
        if (!cells || !board.AddCar(MakeBoardCar(*cells, m.angle, static_cast<int>(i)))) {
            return fail("movableObjects[" + std::to_string(i) +
                        "] is off the grid, outside the lot or on another");
        }
    }
    return board;
}

// The bounds test must come first because the loop indexes cells_ unchecked. A car's own cells
// count as taken until it is lifted.
bool Board::IsFree(const CellRect& rect) const {
    if (!rect.Inside(width_, height_)) return false;
    for (int r = rect.row; r < rect.row + rect.rows; ++r) {
        const std::uint16_t* row = &cells_[static_cast<size_t>(r * width_)];
        for (int c = rect.col; c < rect.col + rect.cols; ++c) {
            if (row[c] != kEmpty) return false;
        }
    }
    return true;
}

bool Board::AddCar(const BoardCar& car) {
    // Car numbers in the grid are index + 1 and must stay below kBlocked, or a car would read as
    // an obstacle.
    if (cars_.size() + 1 >= kBlocked || !IsFree(car.cells)) return false;
    cars_.push_back(car);
    placed_.push_back(1);
    Fill(car.cells, static_cast<std::uint16_t>(cars_.size()));
    return true;
}

bool Board::AddObstacle(const CellRect& rect, bool moving) {
    if (!IsFree(rect)) return false;
    Fill(rect, kBlocked);
    ++obstacles_;
    movingObstacles_ += moving ? 1 : 0;
    return true;
}

// Only the last car can be removed, because the others' grid numbers depend on their index. Needs
// at least one car.
void Board::PopCar() {
    Lift(CarCount() - 1);
    cars_.pop_back();
    placed_.pop_back();
}

void Board::Lift(int car) {
    Fill(cars_[static_cast<size_t>(car)].cells, kEmpty);
    placed_[static_cast<size_t>(car)] = 0;
}

// Overwrites the cells without asking IsFree, so the caller must know that they are free.
void Board::Put(int car) {
    Fill(cars_[static_cast<size_t>(car)].cells, static_cast<std::uint16_t>(car + 1));
    placed_[static_cast<size_t>(car)] = 1;
}

// The car is lifted while cells still holds its old place; moving it first would leave the old
// cells marked. A negative count moves toward lower columns or rows.
void Board::Shift(int car, int cells) {
    Lift(car);
    BoardCar& c = cars_[static_cast<size_t>(car)];
    (c.alongColumns ? c.cells.col : c.cells.row) += cells;
    Put(car);
}

// With width 10 and a car on columns 3 and 4, step 1 gives columns 5 to 9 and step -1 gives
// columns 0 to 2. A car at the edge gets an empty lane.
CellRect Board::LaneOf(const BoardCar& car, int step) const {
    const CellRect& r = car.cells;
    if (car.alongColumns) {
        return step > 0 ? CellRect{r.col + r.cols, r.row, width_ - r.col - r.cols, r.rows}
                        : CellRect{0, r.row, r.col, r.rows};
    }
    return step > 0 ? CellRect{r.col, r.row + r.rows, r.cols, height_ - r.row - r.rows}
                    : CellRect{r.col, 0, r.cols, r.row};
}

int Board::SlideDistance(int car, int step, bool& leaves) const {
    const BoardCar& c = cars_[static_cast<size_t>(car)];
    const CellRect lane = Lane(car, step);
    const int length = c.alongColumns ? lane.cols : lane.rows;
    for (int d = 0; d < length; ++d) {
        // The slice of the lane d + 1 cells out from the car.
        CellRect slice = lane;
        // Slices are taken from the car outward. For step -1 and lane columns 0 to 2 the order is
        // 2, 1, 0, so an obstacle in column 0 gives a distance of 2.
        if (c.alongColumns) {
            slice.col = step > 0 ? lane.col + d : lane.col + lane.cols - 1 - d;
            slice.cols = 1;
        } else {
            slice.row = step > 0 ? lane.row + d : lane.row + lane.rows - 1 - d;
            slice.rows = 1;
        }
        if (!IsFree(slice)) {
            leaves = false;
            return d;
        }
    }
    // An empty lane also ends here, returning 0 with leaves true, whereas a car blocked at once
    // returns 0 with leaves false.
    leaves = true;
    return length;
}

void Board::Fill(const CellRect& rect, std::uint16_t value) {
    for (int r = rect.row; r < rect.row + rect.rows; ++r) {
        std::uint16_t* row = &cells_[static_cast<size_t>(r * width_)];
        for (int c = rect.col; c < rect.col + rect.cols; ++c) row[c] = value;
    }
}

// Reverses PlaceElement and BodyCells: the anchor is the corner that the turn starts from. A block
// at column 4, row 2, three columns by two rows, has its anchor at (6, 2) for 90 degrees.
Vector2 RecordAnchor(const CellRect& rect, int angle) {
    switch (NormalAngle(angle)) {
        case 90:
            return {static_cast<float>(rect.col + rect.cols - 1), static_cast<float>(rect.row)};
        case 180:
            return {static_cast<float>(rect.col + rect.cols - 1), static_cast<float>(rect.row + rect.rows - 1)};
        case 270:
            return {static_cast<float>(rect.col), static_cast<float>(rect.row + rect.rows - 1)};
        default:
            return {static_cast<float>(rect.col), static_cast<float>(rect.row)};
    }
}

BoardCar MakeBoardCar(const CellRect& rect, int angle, int record) {
    BoardCar car;
    car.cells = rect;
    const int a = NormalAngle(angle);
    // At 90 and 270 degrees the car faces along x, so it slides through columns; otherwise it
    // slides through rows.
    car.alongColumns = a == 90 || a == 270;
    // Forward is (sin, 0, cos): +x is a higher column, +z a lower row.
    car.forward = static_cast<std::int8_t>(a == 90 || a == 180 ? 1 : -1);
    car.record = record;
    return car;
}
