/*
 * Builds small meshes through MeshBuilder and MeshOps and compares them with volumes, bounds,
 * counts and attributes worked out by hand. The usual path is a builder filled with shapes, Take
 * to get the MeshData, then MeshProblems for structure and SignedVolume for size and orientation.
 * The two complement each other: a shell can be closed yet have the wrong size, or have the right
 * size yet carry bad normals. The MeshOps tests start from built or hand-written meshes, and the
 * last test damages a good box to prove that MeshProblems itself notices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "MeshChecks.h"
#include "art/CarModels.h"
#include "art/MeshBuilder.h"
#include "art/MeshOps.h"

namespace {

struct PrimitiveCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    float volume;     // expected enclosed volume
    // Multiplied by the volume to give the allowed error, so shapes whose facets only approximate
    // a curve can be given more room.
    float tolerance;  // relative
};

void ExpectSound(const MeshData& mesh, const std::string& what) {
    const auto problems = MeshProblems(mesh);
    EXPECT_TRUE(problems.empty()) << what << ": " << (problems.empty() ? "" : problems.front());
}

}  // namespace

TEST(MeshBuilder, PrimitivesAreClosedOutwardShellsOfTheirVolume) {
    const float pi = Math::kPi;
    const PrimitiveCase cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.Box({1, 2, 3}, {2, 3, 4});
         },
         24.0f, 1e-4f},
        {"beveled box",
         [](MeshBuilder& b) {
             b.BeveledBox({0, 0, 0}, {2, 2, 2}, 0.2f);
         },
         // The cube, less a prism along each edge and all but a b³/6 tetrahedron at each corner.
         8.0f - 12 * (0.04f / 2) * 1.6f - 8 * (5.0f / 6.0f) * 0.008f, 1e-4f},
        {"rounded box",
         [](MeshBuilder& b) {
             // The expected volume rounds only the four upright edges: the 2 by 2 base loses (4 −
             // π) · 0.25 ≈ 0.215, leaving 3.785, times the height of 1. Arcs cut into chords miss
             // a little of that, hence the looser tolerance.
             b.RoundedBox({0, 0, 0}, {2, 1, 2}, 0.5f, 16);
         },
         (4.0f - (4.0f - pi) * 0.25f) * 1.0f, 5e-3f},
        {"cylinder",
         [](MeshBuilder& b) {
             // A 96-sided polygon inscribed in the circle has about 0.07 % less area, inside the
             // 0.2 % allowed.
             b.Cylinder({0, 0, 0}, 1.0f, 2.0f, 96);
         },
         2.0f * pi, 2e-3f},
        {"cone",
         [](MeshBuilder& b) {
             // A top radius of 0 makes the frustum a cone of volume π · 1² · 3 / 3 = π. The
             // collapsed top ring must not leave zero-area triangles, or ExpectSound fails.
             b.Frustum({0, 0, 0}, 1.0f, 0.0f, 3.0f, 96);
         },
         pi, 2e-3f},
        {"wedge",
         [](MeshBuilder& b) {
             // Half of the 2 × 1 × 4 box around it: 8 / 2 = 4.
             b.Wedge({0, 0, 0}, {2, 1, 4});
         },
         4.0f, 1e-4f},
        {"hexahedron",
         [](MeshBuilder& b) {
             b.Hexahedron({Vector3(0, 0, 0),
                           {2, 0, 0},
                           {2, 0, 2},
                           {0, 0, 2},
                           {0.5f, 1, 0.5f},
                           {1.5f, 1, 0.5f},
                           {1.5f, 1, 1.5f},
                           {0.5f, 1, 1.5f}});
         },
         (4.0f + 1.0f + 2.0f) / 3.0f, 1e-4f},  // a square frustum: h/3 · (A + a + √(A·a))
        {"beam",
         [](MeshBuilder& b) {
             // The ends are 5 apart (a 3-4-5 triangle) and the section is 0.2 × 0.2, so a slanted
             // beam must keep its full section.
             b.Beam({0, 0, 0}, {3, 4, 0}, 0.2f);
         },
         5.0f * 0.04f, 1e-3f},
        {"icosphere",
         [](MeshBuilder& b) {
             // 2.5362 is the volume of a regular icosahedron inscribed in the unit sphere, not the
             // sphere's 4.1888, so a finer subdivision would fail this row.
             b.Icosphere({0, 0, 0}, {1, 1, 1});
         },
         2.5362f, 1e-3f},
        {"plate",
         [](MeshBuilder& b) {
             // The fractions 0.25 to 0.75 cut a 1 × 1 patch out of the 2 × 2 face, raised by 0.1.
             // The point at z = −1 marks the solid's side, so the plate grows towards +z.
             b.Plate({Vector3(0, 0, 0), {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, 1, -1}, {0.25f, 0.25f},
                     {0.75f, 0.75f}, 0.1f);
         },
         1.0f * 0.1f, 1e-4f},
    };
    for (const PrimitiveCase& c : cases) {
        MeshBuilder b;
        c.build(b);
        const MeshData mesh = b.Take();
        ExpectSound(mesh, c.name);
        // The volume is signed: a shell wound inward comes out negative and misses the target even
        // when its size is right.
        EXPECT_NEAR(MeshOps::SignedVolume(mesh), c.volume, c.volume * c.tolerance) << c.name;
    }
}

TEST(MeshBuilder, PlateRisesAwayFromTheSolidWhicheverWayTheFaceIsListed) {
    const std::array<Vector3, 4> face{Vector3(0, 0, 0), {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};  // normal −y as listed
    MeshBuilder b;
    // The solid's inner point is below the face at y = −1, so the plate must fill y = 0 to 0.05
    // above it.
    b.Plate(face, Vector3(0.5f, -1, 0.5f), {0, 0}, {1, 1}, 0.05f);
    const Bounds bounds = MeshOps::ComputeBounds(b.mesh());
    EXPECT_NEAR(bounds.min().y, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.max().y, 0.05f, 1e-6f);
}

TEST(MeshBuilder, MirroredAndNestedMatricesStillWindOutward) {
    MeshBuilder b;
    {
        // The scale of −1 on x gives the matrix a negative determinant, which reverses the winding
        // of whatever passes through it unless the builder swaps it back. The nested scope adds a
        // rotation and an uneven scale, which also test that normals stay unit length and
        // perpendicular to their faces.
        MatrixScope mirror(b, MeshOps::Trs({1, 0, 0}, {0, 30, 0}, {-1, 1, 1}));
        MatrixScope nested(b, MeshOps::Trs({0, 2, 0}, {0, 0, 90}, {2, 1, 1}));
        b.Cylinder({0, 0, 0}, 0.5f, 1.0f, 12);
        b.Box({3, 0, 0}, {1, 1, 1});
    }
    b.Box({0, 0, 0}, {1, 1, 1});  // after the scopes: identity again
    const MeshData mesh = b.Take();
    ExpectSound(mesh, "mirrored");
    EXPECT_GT(MeshOps::SignedVolume(mesh), 0.0f);
    // A box is 6 faces × 2 triangles × 3 unshared vertices = 36, so the last 36 positions are the
    // box built after the scopes closed. If a matrix were still applied, its x range would not be
    // −0.5 to 0.5.
    const Bounds last =
        MeshOps::ComputeBounds(MeshData{{mesh.positions.end() - 36, mesh.positions.end()}, {}, {}, {}, {}});
    EXPECT_NEAR(last.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(last.max().x, 0.5f, 1e-5f);
}

TEST(MeshBuilder, ExtrudesConcaveOutlines) {
    // An L (area 3) and a five-pointed star: caps are ear-clipped, not fanned, so concave corners close.
    const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    MeshBuilder b;
    // The depth of 0.5 is centred on z = 0, giving the bounds of ±0.25 below and a volume of 3 ×
    // 0.5 = 1.5.
    b.Extrude(ell, 0.5f);
    MeshData mesh = b.Take();
    ExpectSound(mesh, "L");
    EXPECT_NEAR(MeshOps::SignedVolume(mesh), 1.5f, 1e-4f);
    const Bounds bounds = MeshOps::ComputeBounds(mesh);
    EXPECT_NEAR(bounds.min().z, -0.25f, 1e-6f);
    EXPECT_NEAR(bounds.max().z, 0.25f, 1e-6f);

    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = Math::kPi * 0.5f + static_cast<float>(i) * Math::kPi / 5.0f;
        // Even steps are tips at radius 1 and odd steps are notches at 0.4, 36 degrees apart,
        // starting from the top and running anticlockwise.
        star.push_back(Vector2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 1.0f : 0.4f));
    }
    // The same builder is used again, so Take must have emptied it: a leftover L would add 1.5 to
    // a star volume of about 0.235.
    b.Extrude(star, 0.2f);
    mesh = b.Take();
    ExpectSound(mesh, "star");
    // Ten triangles from the centre, each with sides 1 and 0.4 at 36 degrees.
    const float area = 10.0f * 0.5f * 0.4f * std::sin(Math::kPi / 5.0f);
    EXPECT_NEAR(MeshOps::SignedVolume(mesh), area * 0.2f, 1e-4f);
}

TEST(MeshBuilder, VerticesCarryThePaintSetBeforeThem) {
    MeshBuilder b;
    b.SetPaint({Color(1, 0, 0, 1), Vector2(0.25f, 0.75f)});
    b.Box({0, 0, 0}, {1, 1, 1});
    b.SetColor(Color(0, 0, 1, 1));
    b.Box({2, 0, 0}, {1, 1, 1});
    const MeshData mesh = b.Take();
    // Fatal on failure, because the loop reads up to index 71: two boxes of 36 vertices each.
    ASSERT_EQ(mesh.vertexCount(), 72u);
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(mesh.colors[i], Color(1, 0, 0, 1));
        EXPECT_EQ(mesh.uvs[i], Vector2(0.25f, 0.75f));
        EXPECT_EQ(mesh.colors[i + 36], Color(0, 0, 1, 1));
        EXPECT_EQ(mesh.uvs[i + 36], Vector2(0.25f, 0.75f));  // a colour change keeps the uv
    }
}

TEST(MeshOps, TransformedKeepsWindingNormalsAndVolumeUnderMirrors) {
    MeshBuilder b;
    b.BeveledBox({0, 0, 0}, {1, 2, 3}, 0.1f);
    const MeshData box = b.Take();
    const float volume = MeshOps::SignedVolume(box);
    // The scale (−2, 1, 1) has determinant −2: volume doubles and orientation flips. Without a
    // winding swap the signed volume would be negative, and without the matching treatment of
    // normals ExpectSound would fail.
    const MeshData mirrored = MeshOps::Transformed(box, MeshOps::Trs({5, 0, 0}, {0, 45, 0}, {-2, 1, 1}));
    ExpectSound(mirrored, "mirrored copy");
    EXPECT_NEAR(MeshOps::SignedVolume(mirrored), volume * 2.0f, volume * 1e-4f);
}

TEST(MeshOps, AppendFillsAttributesTheOtherMeshLacks) {
    MeshData bare;
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.indices = {0, 1, 2};
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1});
    MeshData into = b.Take();
    // The bare triangle has no normals, colours or uvs. Append must pad them, otherwise the arrays
    // would stop lining up with the positions by index.
    MeshOps::Append(into, bare);
    EXPECT_EQ(into.normals.size(), into.positions.size());
    EXPECT_EQ(into.colors.size(), into.positions.size());
    EXPECT_EQ(into.uvs.size(), into.positions.size());
    EXPECT_EQ(into.indices.back(), 38u);  // offset past the box's 36 vertices

    MeshData empty;
    // Appending to an empty mesh shifts the indices by 0, so they must come through unchanged.
    MeshOps::Append(empty, into);
    EXPECT_EQ(empty.positions.size(), into.positions.size());
    EXPECT_EQ(empty.indices, into.indices);
}

TEST(MeshOps, FlatShadedSplitsSharedVerticesIntoFaces) {
    // A cube with eight shared corners, as an importer might give it.
    MeshData cube;
    // Bit 0 of the number gives x, bit 1 y and bit 2 z, so vertex 5 (binary 101) is the corner (1,
    // 0, 1).
    for (int i = 0; i < 8; ++i) cube.positions.push_back(Vector3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    cube.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    const MeshData flat = MeshOps::FlatShaded(cube);
    ExpectSound(flat, "flat cube");
    EXPECT_EQ(flat.vertexCount(), 36u);
    // For a unit vector this sum is 1 only along an axis. A normal averaged over a cube corner
    // would give √3 ≈ 1.73, so this shows that each face got its own.
    for (const Vector3& n : flat.normals)
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-6f);
    EXPECT_NEAR(MeshOps::SignedVolume(flat), 1.0f, 1e-6f);
}

TEST(MeshOps, SimplifiedKeepsEachCarsOutlineAndPaintWithFarFewerTriangles) {
    for (int type = 0; type < kCarTypeCount; ++type) {
        const MeshData car = CarModels::Build(static_cast<CarType>(type), CarSkin::Classic).model.Flatten();
        const MeshData coarse = MeshOps::Simplified(car, 0.3f);
        const std::string what = CarModels::Name(static_cast<CarType>(type));
        // Less than half the triangles must remain, while the lower limit below catches a car that
        // collapsed into almost nothing.
        EXPECT_LT(coarse.triangleCount() * 2, car.triangleCount()) << what;
        EXPECT_GT(coarse.triangleCount(), 20u) << what;
        // The outline moves by less than a clustering cell.
        const Bounds full = MeshOps::ComputeBounds(car), reduced = MeshOps::ComputeBounds(coarse);
        EXPECT_LT(glm::length(full.min() - reduced.min()), 0.3f) << what;
        EXPECT_LT(glm::length(full.max() - reduced.max()), 0.3f) << what;
        // Vertices of different paint never merge: every coarse vertex keeps a uv of the car's own.
        for (const Vector2& uv : coarse.uvs)
            EXPECT_NE(std::find(car.uvs.begin(), car.uvs.end(), uv), car.uvs.end()) << what;
    }
}

TEST(MeshOps, SimplifiedFoldsAFinelyCutFlatFaceIntoAFewTriangles) {
    MeshData plate;
    constexpr int kCuts = 20;
    for (int z = 0; z <= kCuts; ++z)
        for (int x = 0; x <= kCuts; ++x) {
            plate.positions.push_back(Vector3(x * 0.1f, 0.0f, z * 0.1f));
            plate.normals.push_back(Vector3(0, 1, 0));
        }
    for (int z = 0; z < kCuts; ++z)
        for (int x = 0; x < kCuts; ++x) {
            // Rows hold 21 vertices, so the square at x = 2, z = 1 has a = 23, b = 24, c = 44 and
            // d = 45. The order a, c, b winds towards +y, in agreement with the normals.
            const std::uint32_t a = z * (kCuts + 1) + x, b = a + 1, c = a + kCuts + 1, d = c + 1;
            plate.indices.insert(plate.indices.end(), {a, c, b, b, c, d});
        }
    const MeshData coarse = MeshOps::Simplified(plate, 0.5f);
    // The input has 20 × 20 × 2 = 800 triangles over a side of 2, which is only four cells of 0.5.
    EXPECT_LE(coarse.triangleCount(), 40u);
    for (const Vector3& n : coarse.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    EXPECT_TRUE(MeshOps::Simplified(MeshData{}, 0.5f).indices.empty());
}

TEST(MeshChecks, CatchTheFaultsTheyAreFor) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1});
    const MeshData good = b.Take();
    ASSERT_TRUE(MeshProblems(good).empty());

    MeshData flipped = good;  // one triangle wound the wrong way: open edges and a normal against it
    // The triangle's three edges now run the same way as their neighbours', so they no longer
    // cancel.
    std::swap(flipped.indices[1], flipped.indices[2]);
    EXPECT_FALSE(MeshProblems(flipped).empty());

    MeshData inside = good;  // the whole shell turned inside out, normals to match: only the volume tells
    // Reversing all triangles keeps each edge paired with an opposite one, and the negated normals
    // still agree with the winding. Exactly one problem may therefore be reported.
    for (std::size_t i = 0; i < inside.indices.size(); i += 3)
        std::swap(inside.indices[i + 1], inside.indices[i + 2]);
    for (Vector3& n : inside.normals) n = -n;
    const auto problems = MeshProblems(inside);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("inward"), std::string::npos);

    MeshData holed = good;  // a missing face
    holed.indices.resize(holed.indices.size() - 6);
    EXPECT_FALSE(MeshProblems(holed).empty());

    MeshData broken = good;
    // Three indices are added so that the count stays a multiple of 3 and only the range check can
    // object.
    broken.indices.push_back(999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    EXPECT_FALSE(MeshProblems(broken).empty());
}
