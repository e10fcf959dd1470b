/*
 * Models the street obstacles from simple solids, coloured by the palette of the chosen skin.
 * Build looks up the palette and footprint, runs the one function that makes the parts for that
 * type, and measures the result last. Those functions alternate between setting a colour and
 * adding solids, then take the finished mesh out of the builder. The fixed geometry is part 0; the
 * mailbox and the bin add a second part, parented to it, whose origin lies on its hinge. A new
 * type needs a case in Footprint, Name and Build.
 */
#include "art/ObstacleModels.h"

#include <cmath>

#include "art/ColorTools.h"
#include "art/MeshBuilder.h"

namespace {

using Parts = std::vector<ModelPart>;

// Degrees run from +x toward +y.
Vector2 Polar(float radius, float degrees) {
    return Vector2(std::cos(degrees * Math::kDeg2Rad), std::sin(degrees * Math::kDeg2Rad)) * radius;
}

// A cylinder lying along an axis: x for `alongX`, otherwise z.
void LyingCylinder(MeshBuilder& b, Vector3 center, float radius, float length, bool alongX, int segments) {
    // A quarter turn about z lays the cylinder's y axis along x, and one about x lays it along z.
    // Starting half a length below the origin makes `center` the middle of the cylinder, and the
    // scope restores the matrix on return.
    MatrixScope scope(b, MeshOps::Trs(center, alongX ? Vector3(0, 0, 90) : Vector3(90, 0, 0)));
    b.Cylinder(Vector3(0, -length * 0.5f, 0), radius, length, segments);
}

// Three posts on a line across the footprint, chained together.
Parts Bollards(const EnvironmentPalette& p) {
    MeshBuilder b;
    // Posts at x = −1, 0 and 1, one in each cell of the 3 × 1 footprint.
    for (int i = -1; i <= 1; ++i) {
        const float x = static_cast<float>(i);
        b.SetColor(p.metal);
        b.Cylinder(Vector3(x, 0, 0), 0.27f, 0.06f, 10);
        b.SetColor(p.bollard);
        b.Cylinder(Vector3(x, 0.06f, 0), 0.19f, 0.88f, 10);
        // Starts where the post ends, 0.06 + 0.88 = 0.94, and tops out at 1.04.
        b.Frustum(Vector3(x, 0.94f, 0), 0.19f, 0.08f, 0.1f, 10);
        b.SetColor(p.bollardBand);
        // The bands are 0.01 wider than the post; at the same radius the two surfaces would
        // coincide and flicker.
        for (float y : {0.52f, 0.74f}) b.Cylinder(Vector3(x, y, 0), 0.2f, 0.09f, 10);
    }
    b.SetColor(p.rubber);
    // `from` is the x of the left post of each pair. The links end 0.2 from the post centres, just
    // outside the post radius of 0.19.
    for (float from : {-1.0f, 0.0f}) {
        // Each chain sags in two links between neighbouring posts.
        const Vector3 a(from + 0.2f, 0.84f, 0), mid(from + 0.5f, 0.66f, 0), c(from + 0.8f, 0.84f, 0);
        b.Beam(a, mid, 0.05f);
        b.Beam(mid, c, 0.05f);
    }
    return {{"body", -1, Vector3(0.0f), Vector3(0.0f), b.Take()}};
}

// Two jersey-barrier blocks end to end with red and white reflector stripes.
Parts ConcreteFence(const EnvironmentPalette& p) {
    MeshBuilder b;
    // Cross-section (z, y): wide foot, a sloped face, a narrow top.
    const std::vector<Vector2> section{{-0.40f, 0.0f}, {0.40f, 0.0f},   {0.40f, 0.1f},   {0.26f, 0.32f},
                                       {0.16f, 0.95f}, {-0.16f, 0.95f}, {-0.26f, 0.32f}, {-0.40f, 0.1f}};
    // The section stores z first and y second, so they change places here.
    auto ring = [&](float x) {
        std::vector<Vector3> r;
        for (const Vector2& s : section) r.emplace_back(x, s.y, s.x);
        return r;
    };
    // Each block ends at 0.02 + 1.4 = 1.42 from the middle, so the pair is 2.84 long and fits in
    // three cells.
    const float blockLength = 1.4f, gap = 0.04f;
    for (float side : {-1.0f, 1.0f}) {
        // On the −x side the block runs from inner to outer in the opposite direction; the builder
        // orients each shell itself, so no special case is needed.
        const float inner = side * gap * 0.5f, outer = side * (gap * 0.5f + blockLength);
        b.SetColor(p.concrete);
        b.Loft({ring(inner), ring(outer)});
        b.SetColor(p.concreteDark);
        // Slightly wider than the 0.80 foot so that it shows as a dark skirt, and slightly shorter
        // than the block so that the end faces do not coincide.
        b.Box(Vector3((inner + outer) * 0.5f, 0.03f, 0), Vector3(blockLength - 0.02f, 0.06f, 0.84f));
        // Stripes on the upper faces, alternating colours along the block.
        for (float face : {-1.0f, 1.0f}) {
            // These heights and depths repeat the section points (0.26, 0.32) and (0.16, 0.95). If
            // the section changes they must follow, or the stripes will float or sink.
            const std::array<Vector3, 4> upper{
                Vector3(inner, 0.32f, face * 0.26f), Vector3(outer, 0.32f, face * 0.26f),
                Vector3(outer, 0.95f, face * 0.16f), Vector3(inner, 0.95f, face * 0.16f)};
            for (int s = 0; s < 4; ++s) {
                b.SetColor(s % 2 == 0 ? p.hazardA : p.hazardB);
                // Stripes start at 0.06, 0.28, 0.50 and 0.72 of the block length. Each is 0.2
                // wide, which leaves gaps of 0.02 and ends the last one at 0.92.
                const float u0 = 0.06f + static_cast<float>(s) * 0.22f;
                // A point in the middle of the block makes the stripes on both faces rise outward.
                b.Plate(upper, Vector3((inner + outer) * 0.5f, 0.5f, 0), Vector2(u0, 0.55f),
                        Vector2(u0 + 0.2f, 0.8f), 0.012f);
            }
        }
    }
    return {{"body", -1, Vector3(0.0f), Vector3(0.0f), b.Take()}};
}

Parts FireHydrant(const EnvironmentPalette& p) {
    MeshBuilder b;
    b.SetColor(ColorTools::Shade(p.hydrant, 0.8f));
    b.Cylinder(Vector3(0.0f), 0.34f, 0.08f, 10);
    b.SetColor(p.hydrant);
    // The parts stack upward: body 0.08 to 0.68, collar 0.66 to 0.73, dome to 0.90, and the
    // five-sided nut to 0.97.
    b.Cylinder(Vector3(0, 0.08f, 0), 0.24f, 0.6f, 10);
    b.Cylinder(Vector3(0, 0.66f, 0), 0.29f, 0.07f, 10);
    b.Frustum(Vector3(0, 0.73f, 0), 0.25f, 0.1f, 0.17f, 10);
    b.SetColor(p.hydrantCap);
    b.Cylinder(Vector3(0, 0.9f, 0), 0.07f, 0.07f, 5);
    // Hose outlets: two on the sides, a bigger pumper outlet at the front.
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(p.hydrant);
        // The outlet ends at 0.37 from the axis and its cap spans 0.365 to 0.415, so they overlap
        // slightly instead of sharing a face, and the whole stays within the half cell of 0.5.
        LyingCylinder(b, Vector3(side * 0.3f, 0.48f, 0), 0.09f, 0.14f, true, 8);
        b.SetColor(p.hydrantCap);
        LyingCylinder(b, Vector3(side * 0.39f, 0.48f, 0), 0.075f, 0.05f, true, 6);
    }
    b.SetColor(p.hydrant);
    LyingCylinder(b, Vector3(0, 0.4f, 0.3f), 0.12f, 0.14f, false, 8);
    b.SetColor(p.hydrantCap);
    LyingCylinder(b, Vector3(0, 0.4f, 0.39f), 0.1f, 0.05f, false, 6);
    return {{"body", -1, Vector3(0.0f), Vector3(0.0f), b.Take()}};
}

// A post box on a plinth: arched roof, letter slot with a hinged flap, an emblem on the door. Its front faces
// −z, toward the game camera when the obstacle stands at yaw 0.
Parts MailBox(const EnvironmentPalette& p) {
    MeshBuilder b;
    b.SetColor(p.mailboxTrim);
    b.BeveledBox(Vector3(0, 0.15f, 0), Vector3(0.75f, 0.3f, 0.65f), 0.04f);
    b.SetColor(p.mailbox);
    b.RoundedBox(Vector3(0, 0.8f, 0), Vector3(1.2f, 1.0f, 1.0f), 0.12f, 2);
    {
        std::vector<Vector2> arch;  // a half disc in the (z, y) plane, pushed along x
        // Nine points from 0° to 180°; the closing edge forms the flat underside.
        for (int i = 0; i <= 8; ++i) arch.push_back(Polar(0.5f, 180.0f * static_cast<float>(i) / 8.0f));
        // The turn about y lays the extrusion along x. The centre is at the top of the body, 1.3,
        // and the radius of 0.5 equals half the body's depth, so the roof meets the front and back
        // and peaks at 1.8.
        MatrixScope scope(b, MeshOps::Trs(Vector3(0, 1.3f, 0), Vector3(0, 90, 0)));
        b.Extrude(arch, 1.16f);
    }
    const Vector3 inside(0, 0.8f, 0);
    // The flat part of the body's front: 0.48 is the half width 0.6 less the corner radius 0.12.
    // Plates placed beyond it would hang over the rounded corners.
    const std::array<Vector3, 4> front{Vector3(-0.48f, 0.34f, -0.5f), Vector3(0.48f, 0.34f, -0.5f),
                                       Vector3(0.48f, 1.28f, -0.5f), Vector3(-0.48f, 1.28f, -0.5f)};
    b.SetColor(p.mailboxTrim);
    // In model units the door runs from y = 0.40 to 0.90 and the slot from about 1.05 to 1.16.
    b.Plate(front, inside, Vector2(0.08f, 0.06f), Vector2(0.92f, 0.6f), 0.02f);    // door
    b.Plate(front, inside, Vector2(0.18f, 0.76f), Vector2(0.82f, 0.87f), 0.015f);  // slot
    b.SetColor(p.mailboxEmblem);
    {
        std::vector<Vector2> disc;
        for (int i = 0; i < 10; ++i) disc.push_back(Polar(0.15f, 36.0f * static_cast<float>(i)));
        MatrixScope scope(b, MeshOps::Trs(Vector3(0, 0.67f, -0.54f)));
        b.Extrude(disc, 0.03f);
    }
    // Emptying the builder here starts the flap as a mesh of its own.
    MeshData body = b.Take();
    // The flap hangs from its top edge over the slot.
    b.SetColor(p.mailbox);
    // Built below its own origin, so turning the part about x swings it from its top edge. At rest
    // it sits just in front of the slot plate.
    b.BeveledBox(Vector3(0, -0.05f, -0.03f), Vector3(0.62f, 0.1f, 0.04f), 0.01f);
    return {{"body", -1, Vector3(0.0f), Vector3(0.0f), std::move(body)},
            {"flap", 0, Vector3(0, 1.17f, -0.52f), Vector3(0.0f), b.Take()}};
}

Parts RoadCone(const EnvironmentPalette& p) {
    MeshBuilder b;
    b.SetColor(ColorTools::Shade(p.cone, 0.75f));
    b.BeveledBox(Vector3(0, 0.05f, 0), Vector3(1.3f, 0.1f, 1.3f), 0.05f);
    // Stacked cut cones, orange and reflective white, 0.1 to 1.6 high.
    const float bottom = 0.1f, top = 1.6f, r0 = 0.55f, r1 = 0.09f;
    // Band edges as fractions of the cone's height. The odd bands, 0.30 to 0.45 and 0.62 to 0.74,
    // are the reflective ones; the loop limit must match the number of entries.
    const float bands[] = {0.0f, 0.3f, 0.45f, 0.62f, 0.74f, 1.0f};
    for (int i = 0; i + 1 < 6; ++i) {
        // Height and radius use the same fraction, so neighbouring bands share an edge and the
        // side stays straight. Band 1 runs from y = 0.55 to 0.775 while its radius falls from
        // 0.412 to 0.343.
        const float y0 = bottom + (top - bottom) * bands[i], y1 = bottom + (top - bottom) * bands[i + 1];
        const float ra = r0 + (r1 - r0) * bands[i], rb = r0 + (r1 - r0) * bands[i + 1];
        b.SetColor(i % 2 == 1 ? p.coneBand : p.cone);
        b.Frustum(Vector3(0, y0, 0), ra, rb, y1 - y0, 12);
    }
    return {{"body", -1, Vector3(0.0f), Vector3(0.0f), b.Take()}};
}

// A wheelie bin, front toward −z: tapered body, wheels at the back, a lid hinged along its back edge.
Parts TrashBin(const EnvironmentPalette& p) {
    MeshBuilder b;
    // A level square ring; the shift moves it along z without changing its size.
    auto square = [](float y, float half, float zShift) {
        return std::vector<Vector3>{{-half, y, -half + zShift},
                                    {half, y, -half + zShift},
                                    {half, y, half + zShift},
                                    {-half, y, half + zShift}};
    };
    b.SetColor(p.binBody);
    // The base is 1.2 wide and the top 1.44. The small shift puts the bottom front edge at z =
    // −0.62, which the label plate below repeats.
    b.Loft({square(0.12f, 0.6f, -0.02f), square(1.45f, 0.72f, 0.0f)});
    b.SetColor(ColorTools::Shade(p.binBody, 0.8f));
    b.Box(Vector3(0, 1.4f, 0), Vector3(1.5f, 0.1f, 1.5f));  // rim under the lid
    b.SetColor(p.rubber);
    // One long roller stands for both wheels. Its centre height equals its radius, so it rests on
    // the ground.
    LyingCylinder(b, Vector3(0, 0.17f, 0.55f), 0.17f, 1.3f, true, 10);
    b.SetColor(p.metal);
    b.Beam(Vector3(-0.55f, 1.3f, 0.8f), Vector3(0.55f, 1.3f, 0.8f), 0.07f);  // handle
    b.SetColor(p.coneBand);
    // The corners are those of the tapered front face, so the label follows its slope. They must
    // change together with the body's rings.
    b.Plate({Vector3(-0.6f, 0.12f, -0.62f), Vector3(0.6f, 0.12f, -0.62f), Vector3(0.72f, 1.45f, -0.72f),
             Vector3(-0.72f, 1.45f, -0.72f)},
            Vector3(0, 0.7f, 0), Vector2(0.3f, 0.45f), Vector2(0.7f, 0.75f), 0.015f);
    MeshData body = b.Take();
    b.SetColor(p.binLid);
    // Reaches from the hinge forward to −1.57 in the lid's own frame. Placed at z = 0.79 it covers
    // −0.78 to 0.80, a little more than the rim's ±0.75.
    b.BeveledBox(Vector3(0, 0.04f, -0.78f), Vector3(1.58f, 0.08f, 1.58f), 0.03f);
    b.Box(Vector3(0, 0.02f, -1.58f), Vector3(0.55f, 0.06f, 0.06f));  // grip at the front edge
    // The lid's origin is at the back edge on top of the rim, so a turn about x opens it there.
    return {{"body", -1, Vector3(0.0f), Vector3(0.0f), std::move(body)},
            {"lid", 0, Vector3(0, 1.45f, 0.79f), Vector3(0.0f), b.Take()}};
}

}  // namespace

namespace ObstacleModels {

// Size in grid cells, x then z. A value outside the enum counts as a single cell.
Vector2Int Footprint(ObstacleType type) {
    switch (type) {
        case ObstacleType::Bollard3x1:
        case ObstacleType::ConcreteFence3x1:
            return {3, 1};
        case ObstacleType::FireHydrant1x1:
            return {1, 1};
        case ObstacleType::MailBox2x2:
        case ObstacleType::RoadCone2x2:
        case ObstacleType::TrashBin2x2:
            return {2, 2};
    }
    return {1, 1};
}

const char* Name(ObstacleType type) {
    switch (type) {
        case ObstacleType::Bollard3x1:
            return "Bollard3x1";
        case ObstacleType::ConcreteFence3x1:
            return "ConcreteFence3x1";
        case ObstacleType::FireHydrant1x1:
            return "FireHydrant1x1";
        case ObstacleType::MailBox2x2:
            return "MailBox2x2";
        case ObstacleType::RoadCone2x2:
            return "RoadCone2x2";
        case ObstacleType::TrashBin2x2:
            return "TrashBin2x2";
    }
    return "Obstacle";
}

// A type outside the enum gets no parts, and its bounds are then those of an empty mesh.
ObstacleModel Build(ObstacleType type, EnvironmentSkin skin) {
    const EnvironmentPalette& p = EnvironmentPalettes::For(skin);
    ObstacleModel obstacle;
    obstacle.type = type;
    obstacle.skin = skin;
    obstacle.footprint = Footprint(type);
    switch (type) {
        case ObstacleType::Bollard3x1:
            obstacle.model.parts = Bollards(p);
            break;
        case ObstacleType::ConcreteFence3x1:
            obstacle.model.parts = ConcreteFence(p);
            break;
        case ObstacleType::FireHydrant1x1:
            obstacle.model.parts = FireHydrant(p);
            break;
        case ObstacleType::MailBox2x2:
            obstacle.model.parts = MailBox(p);
            break;
        case ObstacleType::RoadCone2x2:
            obstacle.model.parts = RoadCone(p);
            break;
        case ObstacleType::TrashBin2x2:
            obstacle.model.parts = TrashBin(p);
            break;
    }
    // Must come after the parts are filled in. It measures them in their rest pose, so an opened
    // lid or flap may reach outside these bounds.
    obstacle.bounds = MeshOps::ComputeBounds(obstacle.model.Flatten());
    return obstacle;
}

}  // namespace ObstacleModels
