#pragma once
// Where a car or obstacle record stands in the world, and which grid cells its body covers.
//
// World: one cell is one unit, y up, the lot spans x 0..size.x and z 0..size.y; grid row r covers world z
// from size.y - r - 1 to size.y - r, so rows count downward from the top edge. A yaw of θ turns +z toward +x.
// The record's root sits at the centre of its body: a non-default record is moved from its anchor cell by
// half its turned footprint plus a one-cell shift for the turned angles, which puts the body exactly on the
// cells FieldElement::GetGridCells lists for the same anchor and angle.

#include <optional>

#include "engine/core/Math.h"
#include "level/ElementData.h"

struct ElementPlacement {
    Vector3 position{0.0f};
    Vector3 offset{0.0f};  // half the turned footprint; what the grid snap after a bump is measured from
    float yaw = 0.0f;
};

// A block of whole grid cells: columns col..col+cols-1, rows row..row+rows-1.
struct CellRect {
    int col = 0;
    int row = 0;
    int cols = 0;
    int rows = 0;

    bool operator==(const CellRect&) const = default;
    bool Contains(int c, int r) const { return c >= col && c < col + cols && r >= row && r < row + rows; }
    bool Inside(int width, int height) const {
        return col >= 0 && row >= 0 && col + cols <= width && row + rows <= height;
    }
    bool Overlaps(const CellRect& o) const {
        return col < o.col + o.cols && o.col < col + cols && row < o.row + o.rows && o.row < row + rows;
    }
};

// True for 0, ±90, ±180, ±270: the angles the placement rule knows.
bool IsPlacementAngle(int angle);

// The vector v turned by yaw degrees about the up axis; exact for multiples of 90.
Vector3 RotateYaw(float degrees, Vector3 v);

// The placement rule. A record with isDefault stands at (position.x, 0, position.y) and keeps previousOffset.
ElementPlacement PlaceElement(Vector2 position, int angle, bool isDefault, Vector2 footprint, Vector2 levelSize,
                              Vector3 previousOffset = Vector3(0.0f));
ElementPlacement PlaceElement(const MovableObjectData& data, Vector2 levelSize,
                              Vector3 previousOffset = Vector3(0.0f));
ElementPlacement PlaceElement(const ObstacleData& data, Vector2 levelSize, Vector3 previousOffset = Vector3(0.0f));

// World position of a road piece, from the first of its positions; the origin when it has none.
Vector3 PlaceMovement(const MovementData& data, Vector2 levelSize);

// The grid cells covered by a body of the footprint centred at worldPosition with the yaw, in a lot of
// levelSize rows. Nothing when the yaw is not a multiple of 90 or the body does not sit on whole cells.
std::optional<CellRect> BodyCells(Vector3 worldPosition, float yaw, Vector2 footprint, Vector2 levelSize);
