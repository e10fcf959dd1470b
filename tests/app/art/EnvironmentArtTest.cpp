/*
 * Tests the lot's surroundings by geometry: pieces are placed as LayoutFor says for several lot
 * sizes, reduced to their upward triangles, and probed from above at a grid of points. Surface
 * does the placing and probing, and its height filter picks which layer counts, such as paving at
 * 0 or the raised kerb. From that the tests check that strips cover the lot, roads ring it once,
 * kerbs close and scenery stays clear. The rest check mesh soundness, layout numbers, the path of
 * a departing car, the grid lines and the stall pattern.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "MeshChecks.h"
#include "art/EnvironmentArt.h"
#include "art/MeshOps.h"
#include "art/Scenery.h"

namespace {

using EnvironmentArt::Layout;
using EnvironmentArt::Pieces;
using EnvironmentArt::Placement;

// The upward faces of a placed piece at one height, seen from above: does this surface cover (x, z)?
class Surface {
public:
    // Places the mesh first, so the height filter sees y after position and scale are applied. A
    // triangle is kept only if all three corners pass, which drops slopes that merely touch the
    // wanted height.
    Surface(const MeshData& mesh, const Placement& at, std::function<bool(float)> height) {
        const MeshData placed =
            MeshOps::Transformed(mesh, MeshOps::Trs(at.position, Vector3(0, at.yaw, 0), at.scale));
        for (std::size_t i = 0; i + 2 < placed.indices.size(); i += 3) {
            const Vector3 a = placed.positions[placed.indices[i]], b = placed.positions[placed.indices[i + 1]],
                          c = placed.positions[placed.indices[i + 2]];
            // A normal with y of 0.99 or more lies within about 8 degrees of straight up, so
            // undersides and walls are skipped. The first corner's normal stands for the whole
            // triangle.
            if (placed.normals[placed.indices[i]].y < 0.99f || !height(a.y) || !height(b.y) || !height(c.y))
                continue;
            triangles_.push_back({Vector2(a.x, a.z), Vector2(b.x, b.z), Vector2(c.x, c.z)});
        }
    }
    // The point is inside when it lies on the same side of all three edges; either sign is
    // accepted, so winding does not matter. Points exactly on an edge count as covered, so two
    // surfaces that share an edge both claim them. Here p.y holds the world z.
    bool Covers(Vector2 p) const {
        for (const auto& t : triangles_) {
            // Cross product of the edge with the vector to p. For u (0,0), v (1,0) and p (0,1) it
            // gives 1; for p (0,-1) it gives -1.
            auto side = [&](Vector2 u, Vector2 v) {
                return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
            };
            const float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
        }
        return false;
    }

private:
    std::vector<std::array<Vector2, 3>> triangles_;
};

auto At(float y) {
    return [y](float v) { return std::fabs(v - y) < 1e-3f; };
}

// Built on the first call and shared by the tests, which must therefore treat it as read only.
const Pieces& DayPieces() {
    static const Pieces pieces = EnvironmentArt::Build(EnvironmentSkin::Day);
    return pieces;
}

struct Roads {
    std::vector<Surface> surfaces;  // top, right, bottom, left
    // Counts roads, not triangles: a road adds one however many of its triangles contain the
    // point, so 2 means that two separate roads overlap.
    int CountAt(Vector2 p) const {
        int n = 0;
        for (const Surface& s : surfaces) n += s.Covers(p);
        return n;
    }
};

// The order top, right, bottom, left is relied on by tests that index surfaces. Filtering at
// height 0 keeps the paving and leaves out the raised kerb corners that belong to the same road
// mesh.
Roads RoadsFor(const Layout& l) {
    Roads r;
    for (const Placement* road : {&l.topRoad, &l.rightRoad, &l.bottomRoad, &l.leftRoad})
        r.surfaces.emplace_back(DayPieces().road, *road, At(0.0f));
    return r;
}

const Vector2 kSizes[] = {{6, 6}, {9, 12}, {15, 15}, {20, 30}};

}  // namespace

TEST(EnvironmentArt, PiecesAreSoundClosedMeshes) {
    for (EnvironmentSkin skin : {EnvironmentSkin::Day, EnvironmentSkin::Dusk}) {
        const Pieces p = EnvironmentArt::Build(skin);
        const std::pair<const char*, const MeshData*> all[] = {{"ground", &p.ground},
                                                               {"lotStrip", &p.lotStrip},
                                                               {"kerb", &p.kerb},
                                                               {"road", &p.road},
                                                               {"topBlock", &p.topBlock},
                                                               {"rightBlock", &p.rightBlock},
                                                               {"bottomBlock", &p.bottomBlock},
                                                               {"leftBlock", &p.leftBlock}};
        for (const auto& [name, mesh] : all) {
            const auto problems = MeshProblems(*mesh);
            // The message is evaluated only when the expectation fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
        }
    }
}

TEST(EnvironmentArt, LayoutFollowsTheLotSize) {
    const Layout a = EnvironmentArt::LayoutFor({6, 12});
    EXPECT_NEAR(a.middleParking.scale.z, 2.54f, 1e-5f);
    EXPECT_EQ(a.tiling, Vector2(2, 1));
    const Layout b = EnvironmentArt::LayoutFor({20, 9});
    EXPECT_NEAR(b.middleParking.scale.z, 0.04f, 1e-6f);
    EXPECT_EQ(b.tiling, Vector2(6, 1));
    // For the 20 by 9 lot the blocks start 5 units out (9 + 5 = 14, 20 + 5 = 25) and the right
    // road's origin is a quarter unit beyond the corner. Border scales are the side less 1.5, held
    // in x for the left border too: 20 gives 18.5 and 9 gives 7.5.
    EXPECT_EQ(b.topEnvironment.position, Vector3(0, 0, 14));
    EXPECT_EQ(b.rightEnvironment.position, Vector3(25, 0, 9));
    EXPECT_EQ(b.bottomEnvironment.position, Vector3(20, 0, -5));
    EXPECT_EQ(b.rightRoad.position, Vector3(20.25f, 0, 9.25f));
    EXPECT_EQ(b.topBorder.scale, Vector3(18.5f, 1, 1));
    EXPECT_EQ(b.leftBorder.scale, Vector3(7.5f, 1, 1));
}

TEST(EnvironmentArt, StripsCoverTheWholeLot) {
    for (Vector2 size : kSizes) {
        const Layout l = EnvironmentArt::LayoutFor(size);
        std::vector<Surface> strips;
        // The height range is wider than At(0) would allow because the strips need not share one
        // height. They may overlap; a point needs only one of them.
        for (const Placement* s : {&l.bottomParking, &l.middleParking, &l.topParking})
            strips.emplace_back(DayPieces().lotStrip, *s, [](float y) { return y > -0.001f && y < 0.011f; });
        // Sampling starts 0.2 outside the lot, so the strips must also reach under the kerb and
        // leave no gap beside it.
        for (float x = -0.2f; x < size.x + 0.2f; x += 0.41f)
            for (float z = -0.2f; z < size.y + 0.2f; z += 0.37f) {
                bool covered = false;
                for (const Surface& s : strips) covered = covered || s.Covers({x, z});
                ASSERT_TRUE(covered) << size.x << "x" << size.y << " at " << x << "," << z;
            }
    }
}

TEST(EnvironmentArt, RoadsRingTheLotWithoutOverlapping) {
    for (Vector2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const Roads roads = RoadsFor(EnvironmentArt::LayoutFor(size));
        for (float x = -20.013f; x < size.x + 20.0f; x += 0.43f)  // off the quarter-cell edges
            for (float z = -20.017f; z < size.y + 20.0f; z += 0.47f) {
                const int n = roads.CountAt({x, z});
                // Paving all lies at height 0, so two roads over one point would be coplanar and
                // flicker when drawn.
                ASSERT_LE(n, 1) << "two roads at " << x << "," << z;
                if (x > 0 && x < size.x && z > 0 && z < size.y) {
                    ASSERT_EQ(n, 0) << "road on the lot at " << x << "," << z;
                }
            }
        // Each side's lane, and the four corner squares, are paved by exactly one road.
        for (float t = 0.3f; t < 1.0f; t += 0.1f) {
            EXPECT_TRUE(roads.surfaces[0].Covers({size.x * t, size.y + 2.5f}));
            EXPECT_TRUE(roads.surfaces[1].Covers({size.x + 2.5f, size.y * t}));
            EXPECT_TRUE(roads.surfaces[2].Covers({size.x * t, -2.5f}));
            EXPECT_TRUE(roads.surfaces[3].Covers({-2.5f, size.y * t}));
        }
        // Each corner point is 2.5 units out on both axes, where two sides meet: 0 would be a hole
        // and 2 a double paving.
        for (Vector2 corner : {Vector2(-2.5f, -2.5f), Vector2(-2.5f, size.y + 2.5f),
                               Vector2(size.x + 2.5f, size.y + 2.5f), Vector2(size.x + 2.5f, -2.5f)})
            EXPECT_EQ(roads.CountAt(corner), 1) << corner.x << "," << corner.y;
    }
}

TEST(EnvironmentArt, CarsTurningRightLandOnTheLaneAndDriveWithTheTraffic) {
    // A car leaving the lot turns right on a quarter circle of radius 2.5 and drives to its road's end point.
    const Vector2 size(12, 18);
    const Layout l = EnvironmentArt::LayoutFor(size);
    struct Exit {
        Vector3 forward, edgePoint;
        const Placement* road;
        Vector3 endPoint;
    };
    // Each row holds the exit direction, the point where the car crosses the lot's edge, the road
    // it joins and the point it then drives to.
    const Exit exits[] = {{{0, 0, 1}, {4, 0, size.y}, &l.topRoad, l.topRoadEndPoint},
                          {{1, 0, 0}, {size.x, 0, 7}, &l.rightRoad, l.rightRoadEndPoint},
                          {{0, 0, -1}, {5, 0, 0}, &l.bottomRoad, l.bottomRoadEndPoint},
                          {{-1, 0, 0}, {0, 0, 9}, &l.leftRoad, l.leftOutRoadEndPoint}};
    for (const Exit& e : exits) {
        // Forward turned 90 degrees clockwise as seen from above: (0,0,1) becomes (1,0,0).
        const Vector3 right(e.forward.z, 0, -e.forward.x);
        // A quarter circle ends one radius to the right and one radius ahead. The first exit
        // leaves at (4,0,18) and lands at (6.5,0,20.5).
        const Vector3 landed = e.edgePoint + right * 2.5f + e.forward * 2.5f;
        // The road's scale is left out, so local distances stay in world units and can be compared
        // with kLaneOffset.
        const Matrix4 toRoad = glm::inverse(MeshOps::Trs(e.road->position, Vector3(0, e.road->yaw, 0)));
        const Vector3 local = Vector3(toRoad * Vector4(landed, 1.0f));
        EXPECT_NEAR(local.z, EnvironmentArt::kLaneOffset, 1e-4f);  // on the lane's centre line
        EXPECT_GT(local.x, 0.0f);
        // Traffic runs along the road's local +x, which is the car's new heading, toward the end point.
        const Vector3 traffic = Math::Euler(0, e.road->yaw, 0) * Vector3(1, 0, 0);
        EXPECT_NEAR(glm::length(traffic - right), 0.0f, 1e-5f);
        // Traffic has unit length, so the cross product's length is the sideways distance from the
        // lane line and the dot product is the distance still to drive.
        const Vector3 toEnd = e.endPoint - landed;
        EXPECT_NEAR(glm::length(glm::cross(toEnd, traffic)), 0.0f, 1e-3f);  // straight ahead, no swerve
        EXPECT_GT(glm::dot(toEnd, traffic), 50.0f);                         // and far out of sight
    }
}

TEST(EnvironmentArt, BordersAndRoadCornersCloseTheKerbAllRound) {
    for (Vector2 size : kSizes) {
        const Layout l = EnvironmentArt::LayoutFor(size);
        // Selects the kerb tops and excludes the paving at height 0.
        auto raised = [](float y) { return y > 0.05f && y < 0.12f; };
        std::vector<Surface> kerbs;
        for (const Placement* b : {&l.leftBorder, &l.rightBorder, &l.topBorder, &l.bottomBorder})
            kerbs.emplace_back(DayPieces().kerb, *b, raised);
        // The borders stop short of the lot's corners, so the road meshes have to supply the
        // raised pieces there; without them the ends of each sampled line would be bare.
        for (const Placement* r : {&l.topRoad, &l.rightRoad, &l.bottomRoad, &l.leftRoad})
            kerbs.emplace_back(DayPieces().road, *r, raised);
        auto covered = [&](Vector2 p) {
            for (const Surface& s : kerbs)
                if (s.Covers(p)) return true;
            return false;
        };
        for (float t = -0.2f; t <= size.x + 0.2f; t += 0.13f) {
            EXPECT_TRUE(covered({t, -0.25f})) << "bottom " << t;
            EXPECT_TRUE(covered({t, size.y + 0.25f})) << "top " << t;
        }
        for (float t = -0.2f; t <= size.y + 0.2f; t += 0.13f) {
            EXPECT_TRUE(covered({-0.25f, t})) << "left " << t;
            EXPECT_TRUE(covered({size.x + 0.25f, t})) << "right " << t;
        }
    }
}

TEST(EnvironmentArt, SceneryKeepsOffTheRoadsAndTheLot) {
    for (Vector2 size : kSizes) {
        const Layout l = EnvironmentArt::LayoutFor(size);
        const Roads roads = RoadsFor(l);
        const Pieces& p = DayPieces();
        const std::pair<const MeshData*, const Placement*> blocks[] = {{&p.topBlock, &l.topEnvironment},
                                                                       {&p.rightBlock, &l.rightEnvironment},
                                                                       {&p.bottomBlock, &l.bottomEnvironment},
                                                                       {&p.leftBlock, &l.leftEnvironment}};
        std::vector<Surface> grounds;
        // Only faces at ground height are compared, so anything standing higher on a block is not
        // tested. The surfaces keep the order of blocks: top, right, bottom, left.
        for (const auto& [mesh, at] : blocks) grounds.emplace_back(*mesh, *at, At(Scenery::kGroundHeight));
        for (float x = -15.011f; x < size.x + 15.0f; x += 0.53f)
            for (float z = -15.019f; z < size.y + 15.0f; z += 0.49f) {
                int n = 0;
                for (const Surface& g : grounds) n += g.Covers({x, z});
                // The lot is widened by a quarter unit on each side, so scenery may not creep over
                // the kerb's centre line either.
                const bool lot = x > -0.25f && x < size.x + 0.25f && z > -0.25f && z < size.y + 0.25f;
                ASSERT_LE(n, 1) << "blocks overlap at " << x << "," << z;
                ASSERT_FALSE(n > 0 && (lot || roads.CountAt({x, z}) > 0))
                    << "scenery on the lot or a road at " << x << "," << z;
            }
        // Just beyond each road, the scenery begins.
        EXPECT_TRUE(grounds[0].Covers({size.x * 0.5f, size.y + 7.0f}));
        EXPECT_TRUE(grounds[1].Covers({size.x + 7.0f, size.y * 0.5f}));
        EXPECT_TRUE(grounds[2].Covers({size.x * 0.5f, -7.0f}));
        EXPECT_TRUE(grounds[3].Covers({-7.0f, size.y * 0.5f}));
    }
}

// Because the strip is exactly 1 by 1, its placement scale is its size in world units: a z scale
// of 2.54 makes it 2.54 deep. Texture coordinates equal to x and z run once from 0 to 1 across it.
TEST(EnvironmentArt, LotStripIsAUnitSquareMappedOneToOne) {
    const MeshData& strip = DayPieces().lotStrip;
    const Bounds b = MeshOps::ComputeBounds(strip);
    EXPECT_EQ(b.min().x, 0.0f);
    EXPECT_EQ(b.max().x, 1.0f);
    EXPECT_EQ(b.min().z, 0.0f);
    EXPECT_EQ(b.max().z, 1.0f);
    EXPECT_NEAR(b.max().y, 0.0f, 1e-6f);
    for (std::size_t i = 0; i < strip.vertexCount(); ++i)
        EXPECT_EQ(strip.uvs[i], Vector2(strip.positions[i].x, strip.positions[i].z));
}

TEST(EnvironmentArt, LotGridLinesEveryCellEdge) {
    const MeshData grid = EnvironmentArt::LotGrid({4, 3}, EnvironmentSkin::Day);
    EXPECT_TRUE(MeshProblems(grid).empty());
    // Four cells need five lines and three cells need four, so 9 boxes of 12 triangles make 108.
    EXPECT_EQ(grid.triangleCount(), static_cast<std::size_t>((5 + 4) * 12));  // one box per line
    const Bounds b = MeshOps::ComputeBounds(grid);
    EXPECT_NEAR(b.min().x, -0.025f, 1e-5f);
    EXPECT_NEAR(b.max().z, 3.025f, 1e-5f);
    EXPECT_GT(b.min().y, 0.01f);  // above the strips, the middle one included
    // Partial cells get no lines: 4.7 by 3.2 yields the same grid as 4 by 3. A zero or negative
    // size yields an empty mesh, not an error.
    EXPECT_EQ(EnvironmentArt::LotGrid({4.7f, 3.2f}, EnvironmentSkin::Day).positions, grid.positions);
    EXPECT_EQ(EnvironmentArt::LotGrid({0, 5}, EnvironmentSkin::Day).triangleCount(), 0u);
    EXPECT_EQ(EnvironmentArt::LotGrid({-3, -3}, EnvironmentSkin::Dusk).triangleCount(), 0u);
}

TEST(EnvironmentArt, PatternTileDrawsStallLinesThatWrap) {
    const PixelImage& pattern = DayPieces().lotPattern;
    ASSERT_EQ(pattern.width, 96);
    ASSERT_EQ(pattern.height, 160);
    const int mid = pattern.height / 2;
    EXPECT_GT(pattern.AlphaAt(0, mid), 200);                // a stall line on the tile's edge
    EXPECT_EQ(pattern.AlphaAt(pattern.width / 2, mid), 0);  // the stall itself is clear asphalt
    EXPECT_EQ(pattern.AlphaAt(pattern.width / 2, 2), 0);    // open toward the aisle
    for (int y = 0; y < pattern.height; ++y)                // both edges alike: tiles join seamlessly
        EXPECT_EQ(pattern.AlphaAt(0, y), pattern.AlphaAt(pattern.width - 1, y)) << y;
}
