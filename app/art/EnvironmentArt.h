#pragma once
// The environment around the lot, as pieces of the environment template, each in its own frame. The pieces
// are made for the layout the environment controller applies to a lot of W × H cells: the lot spans x 0..W
// and z 0..H, its corner (0, 0) never moves, and everything else is moved or scaled — never rebuilt — when
// the level size changes. One unit = one cell, y up, surfaces of the lot and roads at y = 0.
//
// Piece frames:
// - lotStrip: a parking strip, the unit square x, z ∈ [0, 1] (top face at y = 0, uv = (x, z)); the layout
//   scales it to (W + 0.5, 1, depth). The bottom strip stands at yaw 180, so its markings face the lot like
//   the top one. Its vertex colour is the plain asphalt; the pattern material lays `lotPattern` over it with
//   "_Tiling" (W div 3, 1): colour = mix(vertex colour, pattern.rgb, pattern.a × (1 − "_BlendCoef")).
// - kerb: a border, unit length along x centred on the origin; the layout scales x to the side's length
//   less 1.5.
// - road: one one-way road. Its pivot is a corner of the lot's outer margin; it runs along +x for
//   kRoadLength, its lane on local z ∈ [0, kRoadWidth] (outward from the lot), traffic along +x. It carries
//   the kerb corner that closes the gap the borders leave at its pivot. The same mesh serves all four sides
//   at yaw 0 (top), 90 (right), 180 (bottom) and 270 (left, fixed).
// - blocks: scenery (grass, sidewalks, trees, buildings, lamps) filling one side; Layout says where.
// - ground: grass under everything, fixed.

#include <vector>

#include "art/EnvironmentPalette.h"
#include "art/PixelImage.h"
#include "engine/render/MeshData.h"

namespace EnvironmentArt {

inline constexpr float kRoadWidth = 4.5f;
inline constexpr float kRoadLength = 90.0f;
// Lane centre from the road's pivot: 2.5 from the lot's edge, where a car's quarter turn of radius 2.5 ends.
inline constexpr float kLaneOffset = 2.25f;
inline constexpr float kEndPointDistance = 80.0f;  // along the road, far beyond what the camera sees

struct Pieces {
    MeshData ground;
    MeshData lotStrip;
    MeshData kerb;
    MeshData road;
    MeshData topBlock, rightBlock, bottomBlock, leftBlock;
    PixelImage lotPattern;  // 96 × 160, one stall 3 cells wide and 5 deep per tile
};

Pieces Build(EnvironmentSkin skin);
// Build's meshes one at a time, and its lotPattern alone.
enum class ScenePiece { Ground, LotStrip, Kerb, Road, TopBlock, RightBlock, BottomBlock, LeftBlock };
inline constexpr ScenePiece kScenePieces[] = {
    ScenePiece::Ground,   ScenePiece::LotStrip,   ScenePiece::Kerb,        ScenePiece::Road,
    ScenePiece::TopBlock, ScenePiece::RightBlock, ScenePiece::BottomBlock, ScenePiece::LeftBlock};
MeshData BuildPiece(EnvironmentSkin skin, ScenePiece piece);
PixelImage LotPattern(EnvironmentSkin skin);

// Thin lines on every cell edge of a W × H lot, in the lot's frame (just above the strips): a guide for the
// player's eye. Rebuilt when the size changes; fractional sizes are cut to whole cells.
MeshData LotGrid(Vector2 size, EnvironmentSkin skin);

struct Placement {
    Vector3 position{0.0f};
    float yaw = 0.0f;
    Vector3 scale{1.0f};
};

// Where the template's pieces stand for a lot of the given size: the environment controller's targets for
// that size plus the fixed facts of the template (piece yaws, the fixed left side, the end points on the
// roads). The bottom border's layout value (x, 0, W × 0.5) is a local position under a pivot turned 90
// degrees at (0, 0, −0.25), with the border itself at local yaw −90; it lands where `bottomBorder` says.
struct Layout {
    Placement topEnvironment, rightEnvironment, bottomEnvironment, leftEnvironment;
    Placement leftBorder, topBorder, rightBorder, bottomBorder;
    Placement topRoad, rightRoad, bottomRoad, leftRoad;
    Placement bottomParking, middleParking, topParking;
    Vector3 topRoadEndPoint, rightRoadEndPoint, bottomRoadEndPoint, leftOutRoadEndPoint;
    Vector2 tiling;  // "_Tiling" of the pattern material
};

Layout LayoutFor(Vector2 size);

}  // namespace EnvironmentArt
