/*
 * Works on finished meshes as plain arrays of vertices and triangle indices. The operations return
 * a new mesh or a measurement, except Append, which grows its first argument. Normals, colours and
 * uvs may be shorter than the positions, and the merging operations fill the gaps with an up
 * normal, white and a zero uv. Simplified runs in two passes, first assigning each vertex to a
 * cluster by a quantized key, then rebuilding the triangles from the cluster numbers.
 */
#include "art/MeshOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>
#include <vector>

namespace MeshOps {

Matrix4 Trs(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    const Matrix4 t = glm::translate(Matrix4(1.0f), position);
    const Matrix4 r = glm::mat4_cast(Math::Euler(eulerDegrees));
    // glm::scale multiplies on the right, so a point is scaled first, then turned, then moved.
    return glm::scale(t * r, scale);
}

MeshData Transformed(const MeshData& mesh, const Matrix4& matrix) {
    MeshData out = mesh;
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0), as it should for a flatter slope. The matrix
    // must be invertible, so no axis may have a scale of 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vector3& p : out.positions) p = Vector3(matrix * Vector4(p, 1.0f));
    for (Vector3& n : out.normals) {
        const Vector3 t = normalMatrix * n;
        const float length = glm::length(t);
        n = length > 0.0f ? t / length : n;
    }
    // A mirror carries the normals over correctly but reverses the winding, so only the indices
    // need a swap.
    if (glm::determinant(glm::mat3(matrix)) < 0.0f) {
        for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3)
            std::swap(out.indices[i + 1], out.indices[i + 2]);
    }
    return out;
}

// The two meshes must be different objects, since one is read while the other grows.
void Append(MeshData& into, const MeshData& from) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    const std::size_t total = into.positions.size() + from.positions.size();
    into.positions.insert(into.positions.end(), from.positions.begin(), from.positions.end());
    // First brings the old attributes to exactly the old vertex count, then adds the new ones and
    // pads to the total. Joining 4 uncoloured vertices with 3 coloured ones gives 4 whites
    // followed by the 3 colours; without the first step the colours would land on the wrong
    // vertices.
    auto merge = [&](auto& dst, const auto& src, auto fallback) {
        dst.resize(base, fallback);
        dst.insert(dst.end(), src.begin(), src.end());
        dst.resize(total, fallback);
    };
    merge(into.normals, from.normals, Vector3(0, 1, 0));
    merge(into.colors, from.colors, Color(1.0f));
    merge(into.uvs, from.uvs, Vector2(0.0f));
    for (std::uint32_t i : from.indices) into.indices.push_back(base + i);
}

// Ignores the stored normals and keeps zero-area triangles, giving them an up normal, so the
// triangle count does not change.
MeshData FlatShaded(const MeshData& mesh) {
    MeshData out;
    const std::size_t triangles = mesh.triangleCount();
    out.positions.reserve(triangles * 3);
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &mesh.indices[t * 3];
        const Vector3 a = mesh.positions[tri[0]], b = mesh.positions[tri[1]], c = mesh.positions[tri[2]];
        const Vector3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        const Vector3 normal = length > 0.0f ? cross / length : Vector3(0, 1, 0);
        for (int k = 0; k < 3; ++k) {
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(mesh.positions[tri[k]]);
            out.normals.push_back(normal);
            out.colors.push_back(tri[k] < mesh.colors.size() ? mesh.colors[tri[k]] : Color(1.0f));
            out.uvs.push_back(tri[k] < mesh.uvs.size() ? mesh.uvs[tri[k]] : Vector2(0.0f));
        }
    }
    return out;
}

namespace {

// Two vertices merge only when every field matches, so each field added here makes the clustering
// finer.
struct ClusterKey {
    int cell[3];
    int normal[3];
    std::uint32_t color;
    int uv[2];

    bool operator==(const ClusterKey&) const = default;
};

// Has to cover only fields that equality compares, so equal keys always hash alike; collisions are
// settled by the comparison.
struct ClusterKeyHash {
    std::size_t operator()(const ClusterKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        const auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
        for (int v : k.cell) mix(v);
        for (int v : k.normal) mix(v);
        mix(k.color);
        for (int v : k.uv) mix(v);
        return static_cast<std::size_t>(h);
    }
};

// Rounds to the nearest of 256 steps, 0.5 becoming 128. The clamp stops a channel from spilling
// into its neighbour's bits.
std::uint32_t PackedColor(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(c.x) | byte(c.y) << 8 | byte(c.z) << 16 | byte(c.w) << 24;
}

ClusterKey KeyOf(const MeshData& mesh, std::size_t i, float cellSize) {
    ClusterKey k{};
    // Floor, not truncation: with a cell size of 0.1, −0.05 falls in cell −1 and 0.05 in cell 0,
    // where truncation would make the cell around zero twice as wide. The cell size must be above
    // 0.
    const Vector3 cell = glm::floor(mesh.positions[i] / cellSize);
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    for (int a = 0; a < 3; ++a) {
        k.cell[a] = static_cast<int>(cell[a]);
        // An up normal gives (0, 2, 0) and one tilted 45° toward x gives (1, 1, 0), so a floor and
        // a slope stay apart.
        k.normal[a] = static_cast<int>(std::lround(n[a] * 2.0f));  // 45-degree steps
    }
    k.color = i < mesh.colors.size() ? PackedColor(mesh.colors[i]) : 0xffffffffu;
    const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f);
    k.uv[0] = static_cast<int>(std::lround(uv.x * 1024.0f));
    k.uv[1] = static_cast<int>(std::lround(uv.y * 1024.0f));
    return k;
}

}  // namespace

MeshData Simplified(const MeshData& mesh, float cellSize) {
    MeshData out;
    std::unordered_map<ClusterKey, std::uint32_t, ClusterKeyHash> clusters;
    std::vector<std::uint32_t> clusterOf(mesh.positions.size());
    std::vector<float> members;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // The number offered is the next free output slot; for a known key the stored one is kept.
        const auto [it, added] =
            clusters.try_emplace(KeyOf(mesh, i, cellSize), static_cast<std::uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(Vector3(0.0f));
            out.normals.push_back(Vector3(0.0f));
            // The first member's colour and uv stand for the cluster, as the key already makes
            // them nearly equal.
            out.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color(1.0f));
            out.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f));
            members.push_back(0.0f);
        }
        const std::uint32_t c = it->second;
        clusterOf[i] = c;
        out.positions[c] += mesh.positions[i];
        out.normals[c] += i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        members[c] += 1.0f;
    }
    for (std::size_t c = 0; c < out.positions.size(); ++c) {
        // Every cluster was created by a vertex that then counted itself, so the divisor is at
        // least 1.
        out.positions[c] /= members[c];
        const float length = glm::length(out.normals[c]);
        out.normals[c] = length > 0.0f ? out.normals[c] / length : Vector3(0, 1, 0);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = clusterOf[mesh.indices[t]], b = clusterOf[mesh.indices[t + 1]],
                            c = clusterOf[mesh.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        const Vector3 cross = glm::cross(out.positions[b] - out.positions[a], out.positions[c] - out.positions[a]);
        // Three separate clusters can still lie on one line. The value is a squared length, so the
        // limit means a cross product of about one millionth.
        if (glm::dot(cross, cross) <= 1e-12f) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    return out;
}

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    Vector3 lo = mesh.positions.front(), hi = lo;
    for (const Vector3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

// Each triangle adds six times the signed volume of the tetrahedron it forms with the origin,
// hence the division at the end. Summing in double limits rounding over many triangles.
float SignedVolume(const MeshData& mesh) {
    // Relative to the bounds centre: the same for a closed mesh, with less cancellation far from the origin.
    const Vector3 origin = ComputeBounds(mesh).center;
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.indices[i]] - origin;
        const Vector3 b = mesh.positions[mesh.indices[i + 1]] - origin;
        const Vector3 c = mesh.positions[mesh.indices[i + 2]] - origin;
        volume += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(volume / 6.0);
}

}  // namespace MeshOps
