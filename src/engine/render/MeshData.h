#pragma once
// Geometry on the CPU side: what mesh builders produce and what the renderer uploads. Triangles are
// counter-clockwise seen from outside in world space (the view flip is the renderer's business).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;  // per vertex; white when the material colours the mesh alone
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};
