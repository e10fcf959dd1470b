/*
 * Turns simple shape parameters into closed, flat-shaded shells by describing most solids as a
 * stack of rings. Such a primitive works out its ring points in the caller's space and hands them
 * to Loft, which places them with the top of the matrix stack, joins neighbouring rings and caps
 * the ends by ear clipping. EmitShell then orients the whole shell and writes it to the mesh;
 * Icosphere, which has no rings, goes there directly. Paint is read at that last step, so a colour
 * must be set before the primitive it is meant for.
 */
#include "art/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

using Ring = std::vector<Vector3>;

// Compared after the current matrix has been applied, since Loft places its rings before it caps
// them.
constexpr float kSamePoint = 1e-6f;

bool Same(Vector3 a, Vector3 b) { return glm::length(a - b) < kSamePoint; }

// Drops neighbouring repeats, including last points that equal the first. An uncut OctagonRing
// shrinks from 8 points to 4 this way, and a cone's apex ring shrinks to a single point, which
// Triangulate then leaves without a cap. Equal points that are not neighbours both stay.
Ring WithoutRepeats(const Ring& ring) {
    Ring out;
    for (const Vector3& p : ring)
        if (out.empty() || !Same(out.back(), p)) out.push_back(p);
    while (out.size() > 1 && Same(out.front(), out.back())) out.pop_back();
    return out;
}

// Ear clipping in the plane the ring lies in; triangles keep the ring's own turning direction.
template <class Out>
void Triangulate(const Ring& input, bool reverse, Out emit) {
    const Ring ring = WithoutRepeats(input);
    if (ring.size() < 3) return;
    Vector3 normal(0.0f);  // Newell's normal: robust for any planar polygon
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vector3& a = ring[i];
        const Vector3& b = ring[(i + 1) % ring.size()];
        normal += Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    // Points on one line span no plane, so there is nothing to fill.
    if (glm::length(normal) < 1e-9f) return;
    // The helper axis must not be parallel to the normal, or the cross product vanishes. World x
    // serves unless the normal leans mostly along x; then y takes over.
    const Vector3 axisU =
        glm::normalize(std::fabs(normal.x) > 0.9f * glm::length(normal) ? glm::cross(normal, Vector3(0, 1, 0))
                                                                        : glm::cross(normal, Vector3(1, 0, 0)));
    const Vector3 axisV = glm::normalize(glm::cross(normal, axisU));
    std::vector<Vector2> flat;
    for (const Vector3& p : ring) flat.emplace_back(glm::dot(p, axisU), glm::dot(p, axisV));
    // Twice the signed area of the triangle o, a, b; the sign tells which way the corner turns.
    auto cross2 = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    float area = 0.0f;
    for (std::size_t i = 0; i < flat.size(); ++i)
        area += cross2(Vector2(0.0f), flat[i], flat[(i + 1) % flat.size()]);
    // Multiplying by the ring's own turning direction lets the convexity and inside tests below
    // work for either order of points.
    const float turn = area >= 0.0f ? 1.0f : -1.0f;

    std::vector<std::size_t> left(ring.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    // The comparisons are strict, so a point lying exactly on an edge of the candidate does not
    // block it.
    auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return turn * cross2(a, b, p) > 0.0f && turn * cross2(b, c, p) > 0.0f && turn * cross2(c, a, p) > 0.0f;
    };
    auto put = [&](std::size_t a, std::size_t b, std::size_t c) {
        if (reverse)
            emit(ring[a], ring[c], ring[b]);
        else
            emit(ring[a], ring[b], ring[c]);
    };
    // Each pass cuts one corner, so n points give n − 2 triangles: 8 points take 5 passes plus the
    // final triangle, 6 in all.
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t ear = n;
        for (std::size_t k = 0; k < n && ear == n; ++k) {
            const std::size_t a = left[(k + n - 1) % n], b = left[k], c = left[(k + 1) % n];
            // A reflex corner lies outside the polygon and a straight one has no area, so neither
            // can be an ear.
            if (turn * cross2(flat[a], flat[b], flat[c]) <= 0.0f) continue;
            bool blocked = false;
            for (std::size_t other : left)
                if (other != a && other != b && other != c && inside(flat[other], flat[a], flat[b], flat[c])) {
                    blocked = true;
                    break;
                }
            if (!blocked) ear = k;
        }
        // Cutting some corner anyway shortens the list on every pass, which guarantees that the
        // loop ends.
        if (ear == n) ear = 0;  // only collinear leftovers remain; their slivers are dropped as degenerate
        put(left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    put(left[0], left[1], left[2]);
}

// The first point is not repeated at the end; Loft closes the loop itself. A radius of 0 still
// gives `segments` coinciding points, which keeps the ring the same size as its partner.
Ring CircleRing(Vector3 center, float radius, int segments) {
    Ring ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back(center + Vector3(std::cos(a) * radius, 0.0f, std::sin(a) * radius));
    }
    return ring;
}

// A rectangle of half sizes (ex, ez) around c with its corners cut by `cut`: 8 points, repeats when uncut.
Ring OctagonRing(Vector3 c, float ex, float ez, float cut) {
    // Points 1 and 2, 3 and 4, 5 and 6, 7 and 0 bound the four cut corners. With a cut of 0 each
    // pair coincides, yet the ring still has 8 points and so can be lofted to a cut one.
    return {c + Vector3(ex, 0, -ez + cut),  c + Vector3(ex, 0, ez - cut),  c + Vector3(ex - cut, 0, ez),
            c + Vector3(-ex + cut, 0, ez),  c + Vector3(-ex, 0, ez - cut), c + Vector3(-ex, 0, -ez + cut),
            c + Vector3(-ex + cut, 0, -ez), c + Vector3(ex - cut, 0, -ez)};
}

// Sweeps a quarter circle around each corner centre, giving 4 × (segments + 1) points whatever the
// radius: 16 for 3 segments. A negative radius is clamped to 0 and gives sharp corners with the
// same point count, which RoundedBox relies on when its bevel exceeds its radius.
Ring RoundedRectRing(Vector3 c, float ex, float ez, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min(ex, ez));
    // The order must follow the sweep: corner 0 covers 0–90° around the +x +z centre, corner 1
    // covers 90–180° around the −x +z one, and so on.
    const Vector2 centres[4] = {{ex - radius, ez - radius},
                                {-ex + radius, ez - radius},
                                {-ex + radius, -ez + radius},
                                {ex - radius, -ez + radius}};
    Ring ring;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= segments; ++s) {
            const float a = (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(segments)) *
                            Math::kPi * 0.5f;
            ring.push_back(c + Vector3(centres[corner].x + std::cos(a) * radius, 0.0f,
                                       centres[corner].y + std::sin(a) * radius));
        }
    }
    return ring;
}

}  // namespace

MeshBuilder::MeshBuilder() : stack_{Matrix4(1.0f)} {}

// Each entry holds the full product so far, so Apply needs only the top one.
void MeshBuilder::PushMatrix(const Matrix4& matrix) { stack_.push_back(stack_.back() * matrix); }

// The identity at the bottom is never popped, so the top stays valid even after an unmatched pop.
void MeshBuilder::PopMatrix() {
    if (stack_.size() > 1) stack_.pop_back();
}

Vector3 MeshBuilder::Apply(Vector3 p) const { return Vector3(stack_.back() * Vector4(p, 1.0f)); }

// One flip decision covers the whole shell, so the triangles passed in must already wind
// consistently with each other. They should also form a closed surface, as the sign of an open
// one's volume depends on the reference point.
void MeshBuilder::EmitShell(std::vector<Triangle> triangles) {
    // Measuring from the middle of the shell keeps the products small, so the sign holds up for
    // shells far from the origin.
    Vector3 centre(0.0f);
    for (const Triangle& t : triangles) centre += (t[0] + t[1] + t[2]) / 3.0f;
    if (!triangles.empty()) centre /= static_cast<float>(triangles.size());
    double volume = 0.0;
    for (const Triangle& t : triangles)
        volume += glm::dot(t[0] - centre, glm::cross(t[1] - centre, t[2] - centre));
    const bool flip = volume < 0.0;
    for (Triangle& t : triangles) {
        if (flip) std::swap(t[1], t[2]);
        // Taken after the swap, so the normal agrees with the final winding.
        const Vector3 cross = glm::cross(t[1] - t[0], t[2] - t[0]);
        const float length = glm::length(cross);
        // Slivers from repeated ring points have no usable direction; dividing by their length
        // would give broken normals.
        if (length < 1e-10f) continue;
        const Vector3 normal = cross / length;
        for (const Vector3& p : t) {
            // The index is read before the position is added, so it refers to the vertex about to
            // be written.
            mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.positions.size()));
            mesh_.positions.push_back(p);
            mesh_.normals.push_back(normal);
            mesh_.colors.push_back(paint_.color);
            mesh_.uvs.push_back(paint_.uv);
        }
    }
}

// Points with the same index are joined, so all rings must start at matching places and turn the
// same way. Too few rings or points, or rings of unequal size, add nothing at all. A 12-sided
// frustum gives 24 side triangles and 10 per cap; as a cone it keeps 12 sides and one cap, because
// the apex slivers are dropped later.
void MeshBuilder::Loft(const std::vector<std::vector<Vector3>>& rings) {
    if (rings.size() < 2 || rings.front().size() < 3) return;
    std::vector<Ring> placed;
    for (const Ring& ring : rings) {
        if (ring.size() != rings.front().size()) return;
        Ring p;
        for (const Vector3& v : ring) p.push_back(Apply(v));
        placed.push_back(std::move(p));
    }
    std::vector<Triangle> triangles;
    const std::size_t n = placed.front().size();
    for (std::size_t k = 0; k + 1 < placed.size(); ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vector3 a = placed[k][i], b = placed[k][j], c = placed[k + 1][j], d = placed[k + 1][i];
            triangles.push_back({a, b, c});
            triangles.push_back({a, c, d});
        }
    }
    auto emit = [&](Vector3 a, Vector3 b, Vector3 c) { triangles.push_back({a, b, c}); };
    // The side triangles run along the first ring forwards and along the last one backwards. The
    // caps must cross those shared edges the other way, hence the reversal of the first cap only;
    // otherwise the volume test in EmitShell could not orient the shell as a whole.
    Triangulate(placed.front(), true, emit);
    Triangulate(placed.back(), false, emit);
    EmitShell(std::move(triangles));
}

void MeshBuilder::Box(Vector3 center, Vector3 size) { BeveledBox(center, size, 0.0f); }

void MeshBuilder::BeveledBox(Vector3 center, Vector3 size, float bevel) {
    const Vector3 h = glm::abs(size) * 0.5f;
    // The limit is two thirds of the smallest half size, which is a third of that full dimension:
    // a box 0.3 high takes a bevel of at most 0.1.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) / 1.5f);
    // Four-point rings are enough here and give the plain 12 triangles.
    if (b <= 0.0f) {
        const Vector3 lo = center - h, hi = center + h;
        Loft({{{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}},
              {{hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}});
        return;
    }
    const Vector3 up(0, 1, 0);
    // The end rings are inset by the bevel with sharp corners, the middle two are full size with
    // cut corners. Joining them forms the edge chamfers and the small corner triangles.
    Loft({OctagonRing(center - up * h.y, h.x - b, h.z - b, 0.0f),
          OctagonRing(center - up * (h.y - b), h.x, h.z, b), OctagonRing(center + up * (h.y - b), h.x, h.z, b),
          OctagonRing(center + up * h.y, h.x - b, h.z - b, 0.0f)});
}

void MeshBuilder::RoundedBox(Vector3 center, Vector3 size, float radius, int cornerSegments, float topBevel) {
    const Vector3 h = glm::abs(size) * 0.5f;
    const int segments = std::max(1, cornerSegments);
    const Vector3 up(0, 1, 0);
    // Staying below the smallest half size leaves the top ring some area.
    const float bevel = std::clamp(topBevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    std::vector<Ring> rings{RoundedRectRing(center - up * h.y, h.x, h.z, radius, segments)};
    if (bevel > 0.0f) {
        rings.push_back(RoundedRectRing(center + up * (h.y - bevel), h.x, h.z, radius, segments));
        // Reducing the radius by the same amount as the half sizes keeps the arc centres in place,
        // so the chamfer is equally wide around the corners while the bevel is no larger than the
        // radius.
        rings.push_back(RoundedRectRing(center + up * h.y, h.x - bevel, h.z - bevel, radius - bevel, segments));
    } else {
        rings.push_back(RoundedRectRing(center + up * h.y, h.x, h.z, radius, segments));
    }
    Loft(rings);
}

void MeshBuilder::Cylinder(Vector3 base, float radius, float height, int segments) {
    Frustum(base, radius, radius, height, segments);
}

void MeshBuilder::Frustum(Vector3 base, float bottomRadius, float topRadius, float height, int segments) {
    // Loft would silently refuse rings of fewer than three points.
    segments = std::max(3, segments);
    Loft(
        {CircleRing(base, bottomRadius, segments), CircleRing(base + Vector3(0, height, 0), topRadius, segments)});
}

void MeshBuilder::Wedge(Vector3 center, Vector3 size) {
    const Vector3 h = glm::abs(size) * 0.5f;
    // The triangular side profile at one x; the solid is this profile swept along x.
    auto ring = [&](float x) {
        return Ring{center + Vector3(x, -h.y, -h.z), center + Vector3(x, -h.y, h.z),
                    center + Vector3(x, h.y, h.z)};
    };
    Loft({ring(-h.x), ring(h.x)});
}

void MeshBuilder::Hexahedron(const std::array<Vector3, 8>& c) {
    Loft({{c[0], c[1], c[2], c[3]}, {c[4], c[5], c[6], c[7]}});
}

void MeshBuilder::Icosphere(Vector3 center, Vector3 radii) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const Vector3 v[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    static constexpr int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // All twelve corners lie at this distance, about 1.902, from the origin. Dividing by it puts
    // them on the unit sphere before the radii stretch each axis.
    const float unit = std::sqrt(1.0f + t * t);
    std::vector<Triangle> triangles;
    auto point = [&](int i) { return Apply(center + v[i] / unit * radii); };
    for (const auto& f : faces) triangles.push_back({point(f[0]), point(f[1]), point(f[2])});
    EmitShell(std::move(triangles));
}

void MeshBuilder::Beam(Vector3 a, Vector3 b, float thickness) {
    const Vector3 axis = b - a;
    const float length = glm::length(axis);
    if (length <= 0.0f) return;
    const Vector3 dir = axis / length;
    // World y is the helper axis unless the rod is within about 26° of vertical, where the cross
    // product would approach zero; x is used then.
    const Vector3 side = glm::normalize(std::fabs(dir.y) > 0.9f ? glm::cross(dir, Vector3(1, 0, 0))
                                                                : glm::cross(dir, Vector3(0, 1, 0)));
    const Vector3 other = glm::cross(dir, side);
    const float h = thickness * 0.5f;
    auto ring = [&](Vector3 c) {
        return Ring{c + (side + other) * h, c + (other - side) * h, c - (side + other) * h,
                    c + (side - other) * h};
    };
    Loft({ring(a), ring(b)});
}

// Concave outlines work because the caps are ear-clipped rather than fanned from one point.
void MeshBuilder::Extrude(const std::vector<Vector2>& outline, float depth) {
    Ring back, front;
    for (const Vector2& p : outline) {
        back.emplace_back(p.x, p.y, -depth * 0.5f);
        front.emplace_back(p.x, p.y, depth * 0.5f);
    }
    Loft({back, front});
}

void MeshBuilder::Plate(const std::array<Vector3, 4>& face, Vector3 interior, Vector2 from, Vector2 to,
                        float lift) {
    auto at = [&](float u, float v) {
        const Vector3 bottom = face[0] + (face[1] - face[0]) * u;
        const Vector3 top = face[3] + (face[2] - face[3]) * u;
        return bottom + (top - bottom) * v;
    };
    // Uses the two edges at face[0], so that corner must have some area; without it no plate is
    // made.
    Vector3 normal = glm::cross(face[1] - face[0], face[3] - face[0]);
    if (glm::length(normal) <= 0.0f) return;
    normal = glm::normalize(normal);
    // Whichever way the caller ordered the corners, the plate rises away from the interior point.
    if (glm::dot(normal, at(0.5f, 0.5f) - interior) < 0.0f) normal = -normal;
    const Ring base{at(from.x, from.y), at(to.x, from.y), at(to.x, to.y), at(from.x, to.y)};
    Ring top;
    for (const Vector3& p : base) top.push_back(p + normal * lift);
    Loft({base, top});
}

// `outward` and `axis` should be perpendicular unit vectors: the half sizes scale `axis` and the
// raw cross product directly, so other lengths would change the rectangle.
void MeshBuilder::RectPlate(Vector3 center, Vector3 outward, Vector3 axis, float halfAlong, float halfAcross,
                            float lift) {
    const Vector3 across = glm::cross(outward, axis);
    const std::array<Vector3, 4> face{
        center - axis * halfAlong - across * halfAcross, center + axis * halfAlong - across * halfAcross,
        center + axis * halfAlong + across * halfAcross, center - axis * halfAlong + across * halfAcross};
    Plate(face, center - outward, Vector2(0.0f), Vector2(1.0f), lift);
}

// Leaves the builder empty, so the next part's indices start at 0 again. Paint and matrix stack
// carry over.
MeshData MeshBuilder::Take() {
    MeshData out = std::move(mesh_);
    mesh_ = MeshData();
    return out;
}
