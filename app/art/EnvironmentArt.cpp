/*
 * Makes the meshes and the stall texture for the lot and its surroundings, and works out where
 * they go for a lot of a given size. BuildPiece takes the skin's palette and makes one piece in
 * its own local frame; Build gathers the full set. These pieces know nothing of the lot's size:
 * LayoutFor places, turns and stretches them, so the offsets in the builders and in the layout
 * must change together. LotGrid is the exception, a mesh made for one size.
 */
#include "art/EnvironmentArt.h"

#include <algorithm>
#include <cmath>

#include "art/ColorTools.h"
#include "art/MeshBuilder.h"
#include "art/MeshOps.h"
#include "art/Scenery.h"

namespace {

constexpr float kBorderWidth = 0.3f;
constexpr float kKerbHeight = 0.08f;
// How far a scenery block reaches away from the lot, and below it how far it runs along the road.
constexpr float kBlockDepth = 60.0f;
constexpr float kBlockLength = 150.0f;

// The slab's top is at y = -0.06, just under the road's underside at -0.05 and the lot strip's at
// -0.04, so the surfaces never share a height.
MeshData Ground(const EnvironmentPalette& p) {
    MeshBuilder b;
    b.SetColor(p.grassDark);
    b.Box(Vector3(25, -0.07f, 50), Vector3(400, 0.02f, 400));
    return b.Take();
}

// A unit tile with its corner at the origin and its top at y = 0, so a placement's scale is
// directly the strip's width and depth. The uvs repeat x and z, so they run from 0 to 1 over the
// strip however far it is stretched.
MeshData LotStrip(const EnvironmentPalette& p) {
    MeshBuilder b;
    b.SetColor(p.lotAsphalt);
    b.Box(Vector3(0.5f, -0.02f, 0.5f), Vector3(1.0f, 0.04f, 1.0f));
    MeshData strip = b.Take();
    for (std::size_t i = 0; i < strip.positions.size(); ++i)
        strip.uvs[i] = Vector2(strip.positions[i].x, strip.positions[i].z);
    return strip;
}

// Only x and z of `size` count; the height is fixed. With the centre at y = 0 the stone spans
// -0.08 to 0.08, sunk below the road surface so no gap shows at its foot, and the lighter cap lies
// on top up to 0.10.
void KerbStone(MeshBuilder& b, const EnvironmentPalette& p, Vector3 center, Vector3 size) {
    b.SetColor(p.kerb);
    b.Box(center + Vector3(0, kKerbHeight * 0.5f - 0.04f, 0), Vector3(size.x, kKerbHeight + 0.08f, size.z));
    b.SetColor(p.kerbTop);
    // Full length: the borders are stretched along x, so any end margin would stretch with them.
    b.Box(center + Vector3(0, kKerbHeight + 0.01f, 0), Vector3(size.x, 0.02f, size.z * 0.5f));
}

// One unit long and centred on the origin, so the x scale of a border placement is its length.
MeshData Kerb(const EnvironmentPalette& p) {
    MeshBuilder b;
    KerbStone(b, p, Vector3(0.0f), Vector3(1.0f, 0.0f, kBorderWidth));
    return b.Take();
}

// An arrow painted on the lane, pointing along +x, centred on `at`.
void LaneArrow(MeshBuilder& b, Vector3 at) {
    const std::vector<Vector2> outline{{-1.1f, -0.14f}, {0.2f, -0.14f}, {0.2f, -0.42f}, {0.9f, 0.0f},
                                       {0.2f, 0.42f},   {0.2f, 0.14f},  {-1.1f, 0.14f}};
    // The outline is drawn in the xy plane; lay it on the road (its y becomes the road's z).
    MatrixScope scope(b, MeshOps::Trs(at, Vector3(90, 0, 0)));
    b.Extrude(outline, 0.016f);
}

// The pivot is the corner nearest the lot: the road runs along +x and widens along +z, its surface
// at y = 0, while the lot lies on the -z side. One mesh serves all four sides, turned by
// LayoutFor.
MeshData Road(const EnvironmentPalette& p) {
    using EnvironmentArt::kRoadLength;
    using EnvironmentArt::kRoadWidth;
    MeshBuilder b;
    b.SetColor(p.asphalt);
    b.Box(Vector3(kRoadLength * 0.5f, -0.025f, kRoadWidth * 0.5f), Vector3(kRoadLength, 0.05f, kRoadWidth));
    b.SetColor(p.kerb);  // outer kerb up to the scenery's ground
    b.Box(Vector3(kRoadLength * 0.5f, (Scenery::kGroundHeight + 0.05f) * 0.5f - 0.05f, kRoadWidth + 0.125f),
          Vector3(kRoadLength, Scenery::kGroundHeight + 0.05f, 0.25f));
    // The kerb corner at the pivot, closing the gaps the two borders leave at the lot's corner.
    KerbStone(b, p, Vector3(0.575f, 0, 0), Vector3(0.85f, 0, kBorderWidth));
    // The two legs reach 1.0 from the pivot along +x and -z. With the pivot 0.25 outside the lot
    // they end 0.75 inside its corner, just where a border of length w - 1.5 begins.
    KerbStone(b, p, Vector3(0, 0, -0.425f), Vector3(kBorderWidth, 0, 1.15f));
    b.SetColor(p.roadLine);
    b.Box(Vector3(kRoadLength * 0.5f + 0.25f, 0.008f, kRoadWidth - 0.3f),
          Vector3(kRoadLength - 0.5f, 0.016f, 0.12f));
    // Dashes and gaps are both 1.5 long, the first dash from 1.0 to 2.5 and the next from 4.0. The
    // condition tests a dash's far end, so none sticks out past the road.
    for (float x = 1.0f; x + 1.5f < kRoadLength; x += 3.0f)  // dashed on the lot's side: cars cross it
        b.Box(Vector3(x + 0.75f, 0.008f, 0.45f), Vector3(1.5f, 0.016f, 0.1f));
    b.SetColor(p.roadArrow);
    for (float x = 7.0f; x < kRoadLength; x += 12.0f)
        LaneArrow(b, Vector3(x, 0.008f, EnvironmentArt::kLaneOffset));
    return b.Take();
}

// One tile is three cells wide and five deep. Clear texels keep the line's colour with alpha 0, so
// filtering at a line's edge fades it without tinting it.
PixelImage StallPattern(const EnvironmentPalette& p) {
    constexpr int kWidth = 96, kHeight = 160;  // 32 pixels per cell
    PixelImage image(kWidth, kHeight, ColorTools::WithAlpha(p.lotLine, 0.0f));
    // Coverage of [lo, hi] over pixel [i, i + 1]: anti-aliased edges for lines that fall between pixels.
    auto cover = [](float lo, float hi, int i) {
        // The overlap's length, clamped because a pixel outside the range gives a negative one.
        // For a range starting at 9.6, pixel 9 gets 0.4 and pixel 10 gets 1.
        return std::clamp(std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i)), 0.0f,
                          1.0f);
    };
    const float line = 3.0f;  // half a stall line per tile edge; neighbours add up to one line
    // The side lines start at row 9.6 and end at 152. On a strip five units deep, 0.95 is 4.75
    // units, which puts the outer edge of the back line on the lot's edge.
    const float open = kHeight * 0.06f, back = kHeight * 0.95f;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float sides = (cover(0.0f, line, x) + cover(kWidth - line, kWidth, x)) * cover(open, back, y);
            const float backLine = cover(back - 2.0f * line, back, y);
            // Side and back lines overlap in the tile's corners and add up to 2 there, hence the
            // clamp.
            const float a = std::clamp(sides + backLine, 0.0f, 1.0f);
            image.Set(x, y, ColorTools::WithAlpha(p.lotLine, a * 0.92f));
        }
    }
    return image;
}

}  // namespace

namespace EnvironmentArt {

MeshData BuildPiece(EnvironmentSkin skin, ScenePiece piece) {
    const EnvironmentPalette& p = EnvironmentPalettes::For(skin);
    const bool lit = skin == EnvironmentSkin::Dusk;
    // Each block's frame starts at its pivot (see LayoutFor); its road edges face the roads beside it.
    using Scenery::BlockSpec;
    switch (piece) {
        case ScenePiece::Ground:
            return Ground(p);
        case ScenePiece::LotStrip:
            return LotStrip(p);
        case ScenePiece::Kerb:
            return Kerb(p);
        case ScenePiece::Road:
            return Road(p);
        case ScenePiece::TopBlock:
            return Scenery::Block(
                p, BlockSpec{{-0.25f, 0}, {kBlockLength, kBlockDepth}, Scenery::kMinZ | Scenery::kMinX, 11}, lit);
        case ScenePiece::RightBlock:
            return Scenery::Block(
                p, BlockSpec{{0, -kBlockLength}, {kBlockDepth, 0.25f}, Scenery::kMinX | Scenery::kMaxZ, 23}, lit);
        case ScenePiece::BottomBlock:
            return Scenery::Block(
                p, BlockSpec{{-kBlockLength, -kBlockDepth}, {0.25f, 0}, Scenery::kMaxZ | Scenery::kMaxX, 37}, lit);
        case ScenePiece::LeftBlock:
            return Scenery::Block(
                p, BlockSpec{{-kBlockDepth, 0}, {0, kBlockLength}, Scenery::kMaxX | Scenery::kMinZ, 41}, lit);
    }
    // Reached only by a value outside the enum, which gives an empty mesh.
    return {};
}

Pieces Build(EnvironmentSkin skin) {
    Pieces pieces;
    pieces.ground = BuildPiece(skin, ScenePiece::Ground);
    pieces.lotStrip = BuildPiece(skin, ScenePiece::LotStrip);
    pieces.kerb = BuildPiece(skin, ScenePiece::Kerb);
    pieces.road = BuildPiece(skin, ScenePiece::Road);
    pieces.topBlock = BuildPiece(skin, ScenePiece::TopBlock);
    pieces.rightBlock = BuildPiece(skin, ScenePiece::RightBlock);
    pieces.bottomBlock = BuildPiece(skin, ScenePiece::BottomBlock);
    pieces.leftBlock = BuildPiece(skin, ScenePiece::LeftBlock);
    pieces.lotPattern = LotPattern(skin);
    return pieces;
}

PixelImage LotPattern(EnvironmentSkin skin) { return StallPattern(EnvironmentPalettes::For(skin)); }

MeshData LotGrid(Vector2 size, EnvironmentSkin skin) {
    const EnvironmentPalette& p = EnvironmentPalettes::For(skin);
    // Part cells are cut off and negative sizes count as 0: a width of 20.7 gives 20 columns,
    // drawn with 21 lines.
    const int columns = std::max(0, static_cast<int>(size.x)), rows = std::max(0, static_cast<int>(size.y));
    MeshBuilder b;
    if (columns == 0 || rows == 0) return b.Take();
    b.SetColor(ColorTools::Mix(p.lotAsphalt, p.lotLine, 0.18f));
    const float width = 0.05f;
    // Lines along z and along x at slightly different heights, so crossings never fight for depth.
    for (int x = 0; x <= columns; ++x)
        b.Box(Vector3(static_cast<float>(x), 0.016f, rows * 0.5f),
              Vector3(width, 0.004f, static_cast<float>(rows)));
    for (int z = 0; z <= rows; ++z)
        b.Box(Vector3(columns * 0.5f, 0.02f, static_cast<float>(z)),
              Vector3(static_cast<float>(columns), 0.004f, width));
    return b.Take();
}

// The lot spans 0 to w along x and 0 to h along z, with kerbs and roads outside it.
Layout LayoutFor(Vector2 size) {
    const float w = size.x, h = size.y;
    Layout l;
    l.topEnvironment = {{0, 0, h + 5}, 0, Vector3(1.0f)};
    l.rightEnvironment = {{w + 5, 0, h}, 0, Vector3(1.0f)};
    l.bottomEnvironment = {{w, 0, -5}, 0, Vector3(1.0f)};
    l.leftEnvironment = {{-5, 0, -0.25f}, 0, Vector3(1.0f)};
    l.leftBorder = {{-0.25f, 0, h * 0.5f}, 90, {h - 1.5f, 1, 1}};
    l.rightBorder = {{w + 0.25f, 0, h * 0.5f}, 90, {h - 1.5f, 1, 1}};
    l.topBorder = {{w * 0.5f, 0, h + 0.25f}, 0, {w - 1.5f, 1, 1}};
    l.bottomBorder = {{w * 0.5f, 0, -0.25f}, 0, {w - 1.5f, 1, 1}};
    // Each road starts at one corner, 0.25 outside the lot, and is turned 90 degrees further than
    // the one before. It runs on past the next corner, so the four form a pinwheel.
    l.topRoad = {{-0.25f, 0, h + 0.25f}, 0, Vector3(1.0f)};
    l.rightRoad = {{w + 0.25f, 0, h + 0.25f}, 90, Vector3(1.0f)};
    l.bottomRoad = {{w + 0.25f, 0, -0.25f}, 180, Vector3(1.0f)};
    l.leftRoad = {{-0.25f, 0, -0.25f}, 270, Vector3(1.0f)};
    // The middle strip fills what the two end strips leave and overlaps each by 0.02. For h = 20
    // it is 10.54 deep, from 4.73 to 15.27, between strips ending at 4.75 and 15.25. It lies 0.01
    // higher, so the overlaps do not flicker. At 9.5 or less only a 0.04 sliver remains.
    const float middle = h > 9.5f ? h - 9.5f + 0.04f : 0.04f;
    l.bottomParking = {{w + 0.25f, 0, 4.75f}, 180, {w + 0.5f, 1, 5}};
    l.middleParking = {{-0.25f, 0.01f, 4.73f}, 0, {w + 0.5f, 1, middle}};
    l.topParking = {{-0.25f, 0, h - 4.75f}, 0, {w + 0.5f, 1, 5}};
    const Vector3 endLocal(kEndPointDistance, 0, kLaneOffset);
    // Turns the local point by the road's yaw and moves it to the road's pivot. Scale is left out,
    // which holds only while roads are placed at scale 1. The point shares kLaneOffset with the
    // painted arrows, so it lies in their lane.
    auto onRoad = [&](const Placement& road) { return road.position + Math::Euler(0, road.yaw, 0) * endLocal; };
    l.topRoadEndPoint = onRoad(l.topRoad);
    l.rightRoadEndPoint = onRoad(l.rightRoad);
    l.bottomRoadEndPoint = onRoad(l.bottomRoad);
    l.leftOutRoadEndPoint = onRoad(l.leftRoad);
    // Whole pattern tiles along the strip, by integer division: w = 20 gives 6, each stretched
    // slightly to fill the 20.5 units. Across the depth there is one.
    l.tiling = Vector2(static_cast<float>(static_cast<int>(w) / 3), 1.0f);
    return l;
}

}  // namespace EnvironmentArt
