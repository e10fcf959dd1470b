/*
 * Fills a rectangular block with ground, sidewalks, lamps, buildings and trees, all appended to
 * one mesh. Control starts in Block, which turns the road flags into edges and walks them. A
 * single random stream and a single list of occupied circles run through the whole fill, so the
 * order matters: lamps claim space first, buildings next, and trees take what remains. Adding or
 * removing a draw from the block's stream shifts everything placed after it. Trees and buildings
 * use generators of their own, so changing their detail leaves the layout alone.
 */
#include "art/Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ColorTools.h"
#include "art/MeshOps.h"

namespace {

// A small deterministic generator of our own, so the art never depends on the game's random stream.
class Seeded {
public:
    explicit Seeded(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but
        // not including 1.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    // Truncation gives indices 0 to count - 1: with a count of 3, a draw of 0.7 becomes 2.1 and
    // picks 2. The count must be at least 1.
    int Pick(int count) { return std::min(count - 1, static_cast<int>(Next() * static_cast<float>(count))); }

private:
    std::uint32_t state_;
};

// Yaw 0 means facing +z, the side Building treats as its front; facing +x gives 90 degrees.
float YawOf(Vector3 facing) { return std::atan2(facing.x, facing.z) * Math::kRad2Deg; }

struct Circle {
    Vector2 center;
    float radius;
};

// Approximates each placed thing by a circle on the ground. Circles that merely touch do not count
// as overlapping, and Take does not test anything itself, so callers ask Free first.
class Occupancy {
public:
    bool Free(Vector2 p, float r) const {
        for (const Circle& c : taken_)
            if (glm::length(c.center - p) < c.radius + r) return false;
        return true;
    }
    void Take(Vector2 p, float r) { taken_.push_back({p, r}); }

private:
    std::vector<Circle> taken_;
};

constexpr float kSidewalk = 1.6f;
constexpr float kPopulated = 75.0f;  // scenery stops this far from the block's corner by the lot

// One road edge of a block: a line in the block's frame and the direction from it into the block.
struct Edge {
    Vector2 from, to;
    Vector2 inward;
};

// Both ends are listed from the lower coordinate to the higher, so an edge's direction is +x or
// +z. The sidewalk trimming in Block depends on that.
std::vector<Edge> EdgesOf(const Scenery::BlockSpec& s) {
    std::vector<Edge> edges;
    if (s.roadEdges & Scenery::kMinX) edges.push_back({{s.min.x, s.min.y}, {s.min.x, s.max.y}, {1, 0}});
    if (s.roadEdges & Scenery::kMaxX) edges.push_back({{s.max.x, s.min.y}, {s.max.x, s.max.y}, {-1, 0}});
    if (s.roadEdges & Scenery::kMinZ) edges.push_back({{s.min.x, s.min.y}, {s.max.x, s.min.y}, {0, 1}});
    if (s.roadEdges & Scenery::kMaxZ) edges.push_back({{s.min.x, s.max.y}, {s.max.x, s.max.y}, {0, -1}});
    return edges;
}

// Measures to the endless line through each edge, not to the segment. Without any road edge the
// result stays 1e9, which puts the whole block in the sparsest tree band.
float RoadDistance(const std::vector<Edge>& edges, Vector2 p) {
    float best = 1e9f;
    for (const Edge& e : edges) best = std::min(best, std::fabs(glm::dot(p - e.from, e.inward)));
    return best;
}

Vector3 At(Vector2 p, float y = Scenery::kGroundHeight) { return Vector3(p.x, y, p.y); }

}  // namespace

namespace Scenery {

// The generator is local and starts from the given seed, so growing a tree never advances the
// caller's stream. The palette must offer at least three leaf colours.
void Tree(MeshBuilder& b, const EnvironmentPalette& p, Vector3 base, float height, int kind, std::uint32_t seed) {
    Seeded rng(seed);
    const Color leaves = p.leaves[rng.Pick(3)];
    if (kind == 2) {  // bush: two or three balls hugging the ground
        b.SetColor(ColorTools::Shade(leaves, 1.05f));
        const int balls = 2 + rng.Pick(2);
        for (int i = 0; i < balls; ++i) {
            const float r = height * rng.Range(0.35f, 0.5f);
            // The centre sits at 0.8 r while the vertical radius is 0.85 r, so each ball sinks
            // slightly into the ground and leaves no gap.
            b.Icosphere(base + Vector3(rng.Range(-0.4f, 0.4f) * height, r * 0.8f, rng.Range(-0.4f, 0.4f) * height),
                        Vector3(r, r * 0.85f, r));
        }
        return;
    }
    b.SetColor(p.trunk);
    b.Cylinder(base, height * 0.06f, height * (kind == 1 ? 0.3f : 0.45f), 6);
    if (kind == 1) {  // pine: three stacked cones
        b.SetColor(ColorTools::Shade(leaves, 0.85f));
        // Each cone is 0.42 of the height tall but the next starts only 0.24 higher, so they
        // overlap. The last tip lands at 0.22 + 0.48 + 0.42 = 1.12 times the height.
        float y = height * 0.22f, radius = height * 0.34f;
        for (int i = 0; i < 3; ++i) {
            b.Frustum(base + Vector3(0, y, 0), radius, 0.0f, height * 0.42f, 7);
            y += height * 0.24f;
            radius *= 0.74f;
        }
        return;
    }
    b.SetColor(leaves);
    // The main ball spans 0.30 to 0.94 of the height, so the trunk, which ends at 0.45, reaches
    // well inside it.
    const float r = height * 0.32f;
    b.Icosphere(base + Vector3(0, height * 0.62f, 0), Vector3(r));
    const int extra = rng.Pick(3);
    for (int i = 0; i < extra; ++i) {
        const float a = rng.Range(0.0f, 2.0f * Math::kPi), s = r * rng.Range(0.55f, 0.75f);
        b.Icosphere(base + Vector3(std::cos(a) * r * 0.7f, height * rng.Range(0.5f, 0.7f), std::sin(a) * r * 0.7f),
                    Vector3(s));
    }
}

void Building(MeshBuilder& b, const EnvironmentPalette& p, Vector3 base, Vector3 size, Vector3 facing, int style,
              bool lit) {
    // From here on coordinates are local: the origin is the footprint's centre on the ground and
    // the front looks along +z.
    MatrixScope scope(b, MeshOps::Trs(base, Vector3(0, YawOf(facing), 0)));
    // Seeding from size and style gives equal buildings the same wall colour and window pattern,
    // wherever they stand.
    Seeded rng(static_cast<std::uint32_t>(size.x * 131.0f + size.y * 17.0f + size.z * 7.0f) +
               static_cast<std::uint32_t>(style));
    const Color wall = p.walls[rng.Pick(4)];
    const Vector3 h = size * 0.5f;
    b.SetColor(wall);
    b.Box(Vector3(0, h.y, 0), size);
    b.SetColor(ColorTools::Shade(wall, 0.82f));
    b.Box(Vector3(0, 0.15f, 0), Vector3(size.x + 0.1f, 0.3f, size.z + 0.1f));  // plinth
    // Roof: a gable on houses, a parapet slab and a plant room on blocks, an awning on shops.
    const Color roof = p.roofs[style == 0 ? 0 : 1];
    if (style == 0) {
        b.SetColor(roof);
        // The ridge runs along x and rises by 0.35 of the shorter side: a 6 by 4 house gets a roof
        // 1.4 high. The 0.2 added to each end section forms the eaves.
        const float ridge = std::min(size.x, size.z) * 0.35f;
        b.Loft({{{-h.x - 0.2f, size.y, -h.z - 0.2f},
                 {-h.x - 0.2f, size.y, h.z + 0.2f},
                 {-h.x - 0.2f, size.y + ridge, 0}},
                {{h.x + 0.2f, size.y, -h.z - 0.2f},
                 {h.x + 0.2f, size.y, h.z + 0.2f},
                 {h.x + 0.2f, size.y + ridge, 0}}});
    } else {
        b.SetColor(roof);
        b.Box(Vector3(0, size.y + 0.1f, 0), Vector3(size.x + 0.2f, 0.2f, size.z + 0.2f));
        b.SetColor(ColorTools::Shade(roof, 1.2f));
        b.Box(Vector3(size.x * 0.15f, size.y + 0.45f, -size.z * 0.1f),
              Vector3(size.x * 0.3f, 0.5f, size.z * 0.35f));
    }
    // Windows on the front and the two sides, floor by floor; a door in the middle of the front.
    const int floors = std::max(1, static_cast<int>((size.y - 0.4f) / 1.5f));
    const float floorHeight = (size.y - 0.4f) / static_cast<float>(floors);
    // Without lighting no number is drawn. The wall colour was picked earlier, so it is the same
    // whether or not the windows are lit.
    auto windowColor = [&] { return lit && rng.Next() < 0.65f ? p.windowLit : p.windowDay; };
    struct Wall {
        Vector3 center, outward, axis;
        float halfWidth;
    };
    // The front must stay first, because the door test compares against the address of walls[0].
    // Each axis is the direction along the wall, equal to up cross outward.
    const Wall walls[] = {{{0, 0, h.z}, {0, 0, 1}, {1, 0, 0}, h.x},
                          {{h.x, 0, 0}, {1, 0, 0}, {0, 0, -1}, h.z},
                          {{-h.x, 0, 0}, {-1, 0, 0}, {0, 0, 1}, h.z}};
    for (const Wall& w : walls) {
        // A wall 6 wide gets 4 columns with a pitch of 1.5. The door then takes column 2, centred
        // 0.75 off the middle; only an odd count centres it exactly.
        const int columns = std::max(1, static_cast<int>(w.halfWidth * 2.0f / 1.4f));
        const float pitch = w.halfWidth * 2.0f / static_cast<float>(columns);
        for (int f = 0; f < floors; ++f) {
            for (int c = 0; c < columns; ++c) {
                const bool door = f == 0 && &w == &walls[0] && c == columns / 2;
                const float x = -w.halfWidth + pitch * (static_cast<float>(c) + 0.5f);
                const float y = 0.4f + floorHeight * (static_cast<float>(f) + 0.5f);
                if (door) {
                    b.SetColor(p.door);
                    b.RectPlate(w.center + w.axis * x + Vector3(0, 0.4f + floorHeight * 0.38f, 0), w.outward,
                                w.axis, 0.35f, floorHeight * 0.38f, 0.04f);
                    continue;
                }
                b.SetColor(windowColor());
                b.RectPlate(w.center + w.axis * x + Vector3(0, y, 0), w.outward, w.axis, pitch * 0.28f,
                            floorHeight * 0.26f, 0.03f);
            }
        }
    }
    if (style == 2) {  // shop awning over the front
        b.SetColor(p.hazardA);
        MatrixScope awning(b, MeshOps::Trs(Vector3(0, floorHeight + 0.25f, h.z + 0.45f), Vector3(0, 180, 0)));
        b.Wedge(Vector3(0.0f), Vector3(size.x * 0.8f, 0.35f, 0.9f));
    }
}

void Lamp(MeshBuilder& b, const EnvironmentPalette& p, Vector3 base, Vector3 towardRoad) {
    b.SetColor(p.lampPost);
    b.Cylinder(base, 0.07f, 2.8f, 6);
    // The arm starts 0.05 below the post's top, so the two join without a gap. towardRoad should
    // have unit length, which puts the head 0.7 out from the post.
    const Vector3 top = base + Vector3(0, 2.75f, 0), head = top + towardRoad * 0.7f;
    b.Beam(top, head, 0.08f);
    b.BeveledBox(head + Vector3(0, -0.02f, 0), Vector3(0.42f, 0.14f, 0.42f), 0.03f);
    b.SetColor(p.lampGlow);
    // The glowing plate reaches 0.12 below the head and the housing only 0.09, so a thin lit strip
    // shows underneath.
    b.Box(head + Vector3(0, -0.1f, 0), Vector3(0.3f, 0.04f, 0.3f));
}

MeshData Block(const EnvironmentPalette& p, const BlockSpec& block, bool lit) {
    MeshBuilder b;
    Seeded rng(block.seed);
    const Vector2 size = block.max - block.min, mid = (block.max + block.min) * 0.5f;
    b.SetColor(p.grass);
    // The slab runs from 0.06 below zero up to the ground height, so its lower edge is buried.
    b.Box(Vector3(mid.x, (kGroundHeight - 0.06f) * 0.5f, mid.y), Vector3(size.x, kGroundHeight + 0.06f, size.y));

    const std::vector<Edge> edges = EdgesOf(block);
    // Sidewalks: those along x run the full edge, those along z stop short where they would overlap them.
    const bool alongXEdges = (block.roadEdges & (kMinZ | kMaxZ)) != 0;
    for (const Edge& e : edges) {
        Vector2 from = e.from, to = e.to;
        const Vector2 dir = glm::normalize(to - from);
        // Only strips along z are trimmed, by one sidewalk width at each end where a crossing
        // strip exists. A 20 long edge with one such neighbour becomes 18.4, and the corner is
        // covered once.
        if (e.inward.x != 0.0f && alongXEdges) {
            if (block.roadEdges & kMinZ) from += dir * kSidewalk;
            if (block.roadEdges & kMaxZ) to -= dir * kSidewalk;
        }
        const Vector2 c = (from + to) * 0.5f + e.inward * (kSidewalk * 0.5f);
        const float length = glm::length(to - from);
        const Vector3 extent =
            e.inward.x != 0.0f ? Vector3(kSidewalk, 0.05f, length) : Vector3(length, 0.05f, kSidewalk);
        b.SetColor(p.sidewalk);
        b.Box(At(c, kGroundHeight + 0.025f), extent);
    }

    Occupancy taken;
    // Measured from the frame's origin on both axes, not from the block's own rectangle.
    auto populated = [&](Vector2 q) { return std::fabs(q.x) < kPopulated && std::fabs(q.y) < kPopulated; };
    auto inside = [&](Vector2 q, float r) {
        return q.x - r > block.min.x && q.x + r < block.max.x && q.y - r > block.min.y && q.y + r < block.max.y;
    };
    // Lamps along the kerbs, then a row of buildings facing each road.
    for (const Edge& e : edges) {
        const Vector2 dir = glm::normalize(e.to - e.from);
        const float length = glm::length(e.to - e.from);
        // A rejected spot leaves a gap but does not move the later lamps: a start of 4 on an edge
        // of 30 tries 4, 14 and 24.
        for (float t = rng.Range(2.0f, 6.0f); t < length; t += 10.0f) {
            const Vector2 q = e.from + dir * t + e.inward * 0.5f;
            if (!populated(q) || !taken.Free(q, 0.4f)) continue;
            Lamp(b, p, At(q), Vector3(-e.inward.x, 0, -e.inward.y));
            taken.Take(q, 0.4f);
        }
        for (float t = rng.Range(3.0f, 8.0f); t < length;) {
            const Vector3 dims(rng.Range(4.0f, 7.0f), rng.Range(2.6f, 6.5f), rng.Range(4.0f, 6.0f));
            // t marks where the building begins along the road, so half its width is added. The
            // front wall stands 4.6 in from the edge, beyond the sidewalk and a 3 deep strip.
            const Vector2 q = e.from + dir * (t + dims.x * 0.5f) + e.inward * (kSidewalk + 3.0f + dims.z * 0.5f);
            // Half the diagonal covers the footprint at any yaw but claims more than the walls.
            // Two 4 by 6 neighbours with a gap of 2 are 6 apart yet need about 7.2, so the second
            // is dropped.
            const float r = glm::length(Vector2(dims.x, dims.z)) * 0.5f;
            if (populated(q) && inside(q, r) && taken.Free(q, r)) {
                const int style = rng.Pick(3);
                Building(b, p, At(q), dims, Vector3(-e.inward.x, 0, -e.inward.y), style, lit);
                taken.Take(q, r);
            }
            // Advances past the tried width even after a rejection, so the loop always ends and a
            // refused plot stays open.
            t += dims.x + rng.Range(2.0f, 6.0f);
        }
    }
    // Trees everywhere else, thinning out away from the roads.
    const float spacing = 3.2f;
    for (float x = block.min.x + spacing * 0.5f; x < block.max.x; x += spacing) {
        for (float z = block.min.y + spacing * 0.5f; z < block.max.y; z += spacing) {
            // Jitter can bring neighbouring candidates within 0.8 of each other along an axis, so
            // the occupancy test is still needed between trees.
            const Vector2 q(x + rng.Range(-1.2f, 1.2f), z + rng.Range(-1.2f, 1.2f));
            const float roadDistance = RoadDistance(edges, q);
            // Nothing grows within 2.5 of a road line, which keeps the sidewalk and a margin
            // beside it clear.
            const float chance = roadDistance < kSidewalk + 0.9f ? 0.0f
                                 : roadDistance < 4.0f           ? 0.3f
                                 : roadDistance < 14.0f          ? 0.5f
                                 : roadDistance < 32.0f          ? 0.35f
                                                                 : 0.15f;
            // The roll is drawn here but judged only after the other draws, so tuning a chance
            // does not shift the numbers later candidates receive. Near the road the kind is fixed
            // as a bush and takes no draw.
            const float roll = rng.Next(), height = rng.Range(1.8f, 3.4f);
            const int kind = roadDistance < 4.0f ? 2 : (rng.Next() < 0.35f ? 1 : 0);
            const float r = height * (kind == 2 ? 0.3f : 0.35f);
            if (roll >= chance || !populated(q) || !inside(q, r) || !taken.Free(q, r)) continue;
            Tree(b, p, At(q), kind == 2 ? height * 0.45f : height, kind,
                 block.seed * 7919u + static_cast<std::uint32_t>(x * 31 + z));
            taken.Take(q, r);
        }
    }
    return b.Take();
}

}  // namespace Scenery
