#pragma once
// The grid model of a level that the solver and the generator reason on: which cell holds which car, which
// cells are blocked, and along which grid axis each car drives.
//
// Cells come from the placement rule and the footprints (puzzle/Placement.h), the same path the loader
// checks, so a car's cells are exactly the world cells its body covers. Obstacles block their whole
// footprint; a moving obstacle is taken as blocking every cell it can block, which is what the player sees
// whenever its blocking part is up, and never makes an unsolvable level look solvable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/Level.h"
#include "level/Placement.h"

// A car's move relative to its nose.
enum class Move : std::uint8_t { Forward = 0, Backward = 1 };

struct BoardCar {
    CellRect cells;
    bool alongColumns = false;  // drives along x (angle 90 or 270); otherwise along the rows
    std::int8_t forward = 1;  // grid step of a forward move: +1 toward higher column/row indices, -1 toward lower
    int record = 0;           // index in the level's movableObjects

    // Grid step of a move: +1 or -1 along the car's axis.
    int Step(Move move) const { return move == Move::Forward ? forward : -forward; }
};

class Board {
public:
    static constexpr std::uint16_t kEmpty = 0;
    static constexpr std::uint16_t kBlocked = 0xFFFF;

    Board() = default;
    Board(int width, int height);

    // Nothing, with a reason in error, when a record is off the grid, outside the lot or overlaps another
    // (the loader refuses such records, so this only happens for levels built in code).
    static std::optional<Board> FromLevel(const Level& level, std::string* error = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int CarCount() const { return static_cast<int>(cars_.size()); }
    int ObstacleCount() const { return obstacles_; }
    int MovingObstacleCount() const { return movingObstacles_; }
    const std::vector<BoardCar>& Cars() const { return cars_; }
    const BoardCar& Car(int i) const { return cars_[static_cast<size_t>(i)]; }

    // kEmpty, kBlocked, or car index + 1.
    std::uint16_t At(int col, int row) const { return cells_[static_cast<size_t>(row * width_ + col)]; }
    bool IsFree(const CellRect& rect) const;

    // Adds a car or obstacle on free cells inside the lot; false (and nothing changes) otherwise.
    bool AddCar(const BoardCar& car);
    bool AddObstacle(const CellRect& rect, bool moving = false);

    // Removes the car added last (a generator trying a placement).
    void PopCar();
    // Takes a car off the board (it left) or puts it back.
    void Lift(int car);
    void Put(int car);
    bool IsPlaced(int car) const { return placed_[static_cast<size_t>(car)] != 0; }
    // Moves a lifted-or-placed car's cells by `cells` along its axis (the car must be on the board).
    void Shift(int car, int cells);

    // The cells a car sweeps on its way from where it stands to the lot edge in the direction of `step`.
    CellRect Lane(int car, int step) const { return LaneOf(cars_[static_cast<size_t>(car)], step); }
    // The same for a car that need not be on the board.
    CellRect LaneOf(const BoardCar& car, int step) const;
    // How many whole cells the car can drive in that direction before touching something; reaching the edge
    // counts as leaving (`leaves` true).
    int SlideDistance(int car, int step, bool& leaves) const;

private:
    void Fill(const CellRect& rect, std::uint16_t value);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint16_t> cells_;
    std::vector<BoardCar> cars_;
    std::vector<std::uint8_t> placed_;
    int obstacles_ = 0;
    int movingObstacles_ = 0;
};

// A car of the footprint and angle whose body covers `rect`: its record position (the anchor of
// FieldElement::GetGridCells). Angles 0, 90, 180 or 270.
Vector2 RecordAnchor(const CellRect& rect, int angle);
// A board car for a record placed at the angle.
BoardCar MakeBoardCar(const CellRect& rect, int angle, int record);
