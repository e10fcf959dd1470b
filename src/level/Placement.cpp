#include "level/Placement.h"

#include <cmath>

namespace {

// Sine and cosine of a yaw, exact for quarter turns so positions come out on whole and half cells.
void YawSinCos(float degrees, float& s, float& c) {
    const float turns = degrees / 90.0f;
    if (turns == std::floor(turns)) {
        const int quarter = ((static_cast<int>(turns) % 4) + 4) % 4;
        constexpr float kSin[4] = {0.0f, 1.0f, 0.0f, -1.0f};
        constexpr float kCos[4] = {1.0f, 0.0f, -1.0f, 0.0f};
        s = kSin[quarter];
        c = kCos[quarter];
        return;
    }
    s = std::sin(degrees * Math::kDeg2Rad);
    c = std::cos(degrees * Math::kDeg2Rad);
}

// How far a body edge may sit from a whole cell and still count as on it.
constexpr float kCellTolerance = 1e-3f;
// Beyond this a coordinate is no lot cell at all (and would not fit an int).
constexpr float kMaxCell = 1e7f;

std::optional<int> WholeCell(float v) {
    const float r = std::nearbyint(v);
    if (!(std::fabs(r) < kMaxCell) || std::fabs(v - r) > kCellTolerance) return std::nullopt;
    return static_cast<int>(r);
}

}  // namespace

bool IsPlacementAngle(int angle) { return angle % 90 == 0 && angle >= -270 && angle <= 270; }

Vector3 RotateYaw(float degrees, Vector3 v) {
    float s, c;
    YawSinCos(degrees, s, c);
    // x * right + z * forward with right (cos, 0, -sin) and forward (sin, 0, cos).
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

ElementPlacement PlaceElement(Vector2 position, int angle, bool isDefault, Vector2 footprint, Vector2 levelSize,
                              Vector3 previousOffset) {
    ElementPlacement p;
    p.yaw = static_cast<float>(angle);
    if (isDefault) {
        p.position = {position.x, 0.0f, position.y};
        p.offset = previousOffset;
        return p;
    }
    p.offset = RotateYaw(p.yaw, {footprint.x, 0.0f, -footprint.y}) * 0.5f;
    p.position = {position.x + p.offset.x, p.offset.y, levelSize.y - position.y + p.offset.z};
    switch (angle) {
        case 90:
        case -270:
            p.position += Vector3(1.0f, 0.0f, 0.0f);
            break;
        case 180:
        case -180:
            p.position += Vector3(1.0f, 0.0f, -1.0f);
            break;
        case 270:
        case -90:
            p.position += Vector3(0.0f, 0.0f, -1.0f);
            break;
        default:
            break;
    }
    return p;
}

ElementPlacement PlaceElement(const MovableObjectData& data, Vector2 levelSize, Vector3 previousOffset) {
    const Vector2 footprint = data.element ? data.element->Size() : Vector2(0.0f);
    return PlaceElement(data.position, data.angle, data.isDefault, footprint, levelSize, previousOffset);
}

ElementPlacement PlaceElement(const ObstacleData& data, Vector2 levelSize, Vector3 previousOffset) {
    const Vector2 footprint = data.element ? data.element->Size() : Vector2(0.0f);
    return PlaceElement(data.position, data.angle, data.isDefault, footprint, levelSize, previousOffset);
}

Vector3 PlaceMovement(const MovementData& data, Vector2 levelSize) {
    if (data.positions.empty()) return Vector3(0.0f);
    const Vector2 footprint = data.element ? data.element->Size() : Vector2(0.0f);
    const Vector2 first = data.positions.front();
    return {first.x + footprint.x / 2.0f, 0.0f, levelSize.y - first.y - footprint.y / 2.0f};
}

std::optional<CellRect> BodyCells(Vector3 worldPosition, float yaw, Vector2 footprint, Vector2 levelSize) {
    const float turns = yaw / 90.0f;
    if (turns != std::floor(turns)) return std::nullopt;
    const bool across = static_cast<int>(std::fabs(turns)) % 2 == 1;
    const float halfX = (across ? footprint.y : footprint.x) * 0.5f;
    const float halfZ = (across ? footprint.x : footprint.y) * 0.5f;
    const auto x0 = WholeCell(worldPosition.x - halfX);
    const auto x1 = WholeCell(worldPosition.x + halfX);
    const auto z0 = WholeCell(worldPosition.z - halfZ);
    const auto z1 = WholeCell(worldPosition.z + halfZ);
    const auto height = WholeCell(levelSize.y);
    if (!x0 || !x1 || !z0 || !z1 || !height) return std::nullopt;
    // Row r spans z from height - r - 1 to height - r, so the top edge z1 is row height - z1.
    return CellRect{*x0, *height - *z1, *x1 - *x0, *z1 - *z0};
}
