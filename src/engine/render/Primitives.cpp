/*
 * Builds box and plane meshes from separate quads, each adding four vertices of its own and six
 * indices. Faces share no corners, because a vertex carries one normal and flat shading needs a
 * different one per face, so a box has 24 vertices and 36 indices.
 */
#include "engine/render/Primitives.h"

namespace {

// Appends a quad a, b, c, d (counter-clockwise seen from the side `normal` points to).
void Quad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color) {
    // Read before the pushes, so it is the index of this quad's first vertex: 4 for a box's second
    // face, whose triangles become 4 5 6 and 4 6 7.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vector3 corners[4] = {a, b, c, d};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.colors.push_back(color);
        m.uvs.push_back(uvs[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

MeshData Primitives::Box(Vector3 size, Color color) {
    const Vector3 h = size * 0.5f;
    MeshData m;
    // Each face: corners counter-clockwise seen from outside.
    Quad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0}, color);
    Quad(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0}, color);
    Quad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0}, color);
    Quad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0}, color);
    Quad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1}, color);
    Quad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1}, color);
    return m;
}

MeshData Primitives::Plane(Vector2 size, Color color) {
    const Vector2 h = size * 0.5f;
    MeshData m;
    // The second corner lies at +z, where Quad's own uv would be (1, 0), hence the replacement
    // below.
    Quad(m, {-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {0, 1, 0}, color);
    // uv follows x and z.
    m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    return m;
}
