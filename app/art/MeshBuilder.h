#pragma once
// Low-poly solids built on the CPU, the toolkit every model of the game is made with.
//
// Every primitive is a closed shell whose triangles each get their own three vertices and the triangle's
// normal (flat shading: the faceted look). Vertices take the current paint: a colour, and a uv that points
// into a palette texture when the model is coloured by material (cars) rather than by vertex colour.
//
// Coordinates are the caller's model space after the current matrix: y up, one unit = one grid cell. Shells
// come out counter-clockwise seen from outside whatever the matrix (mirrors included): each shell is oriented
// by the sign of its volume, so ring order and handedness never matter to the caller.

#include <array>
#include <vector>

#include "engine/render/MeshData.h"

struct Paint {
    Color color = Color(1.0f);
    Vector2 uv = Vector2(0.0f);
};

class MeshBuilder {
public:
    MeshBuilder();

    void SetPaint(Paint paint) { paint_ = paint; }
    void SetColor(Color color) { paint_.color = color; }

    // Later primitives are placed by current × matrix until the matching PopMatrix.
    void PushMatrix(const Matrix4& matrix);
    void PopMatrix();

    // A closed solid through rings of equal size (each a closed loop of points); the end rings are capped
    // unless they collapse to a point (a cone's apex). Side quads between rings split into two triangles.
    void Loft(const std::vector<std::vector<Vector3>>& rings);
    void Box(Vector3 center, Vector3 size);
    // A box with every edge chamfered by `bevel` (clamped to a third of the smallest half size).
    void BeveledBox(Vector3 center, Vector3 size, float bevel);
    // A box whose vertical edges are rounded by `radius`; `topBevel` chamfers the top rim.
    void RoundedBox(Vector3 center, Vector3 size, float radius, int cornerSegments = 3, float topBevel = 0.0f);
    // Axis +y, from `base` upward.
    void Cylinder(Vector3 base, float radius, float height, int segments);
    // A cut cone along +y; a top radius of 0 makes a cone.
    void Frustum(Vector3 base, float bottomRadius, float topRadius, float height, int segments);
    // A ramp: height 0 along its −z edge, full height along its +z edge.
    void Wedge(Vector3 center, Vector3 size);
    // Four bottom corners in order around the base, then the four corners above them in the same order.
    void Hexahedron(const std::array<Vector3, 8>& corners);
    // A 20-faced ball with the given radii.
    void Icosphere(Vector3 center, Vector3 radii);
    // A square-section rod from a to b (posts, trunks, chains).
    void Beam(Vector3 a, Vector3 b, float thickness);
    // An outline in the xy plane pushed out along z, centred on z = 0. Any simple polygon.
    void Extrude(const std::vector<Vector2>& outline, float depth);
    // A raised plate on a planar four-cornered face (windows, lights, stripes): the part of the face between
    // the bilinear coordinates `from` and `to` (0..1 along the edge face[0]→face[1] and the edge
    // face[0]→face[3]), lifted by `lift` away from `interior`, a point inside the solid the face belongs to.
    void Plate(const std::array<Vector3, 4>& face, Vector3 interior, Vector2 from, Vector2 to, float lift);
    // A raised rectangle on a flat face: its centre on the face, the face's outward normal, one in-plane
    // axis, and the half sizes along that axis and across it.
    void RectPlate(Vector3 center, Vector3 outward, Vector3 axis, float halfAlong, float halfAcross, float lift);

    const MeshData& mesh() const { return mesh_; }
    MeshData Take();

private:
    using Triangle = std::array<Vector3, 3>;

    Vector3 Apply(Vector3 p) const;
    // Orients the shell outward by its volume, drops degenerate triangles and writes the rest.
    void EmitShell(std::vector<Triangle> triangles);

    MeshData mesh_;
    Paint paint_;
    std::vector<Matrix4> stack_;
};

// Pushes a matrix for the lifetime of the scope.
class MatrixScope {
public:
    MatrixScope(MeshBuilder& builder, const Matrix4& matrix) : builder_(builder) { builder_.PushMatrix(matrix); }
    ~MatrixScope() { builder_.PopMatrix(); }
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;

private:
    MeshBuilder& builder_;
};
