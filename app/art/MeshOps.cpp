#include "art/MeshOps.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace MeshOps {

Matrix4 Trs(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    const Matrix4 t = glm::translate(Matrix4(1.0f), position);
    const Matrix4 r = glm::mat4_cast(Math::Euler(eulerDegrees));
    return glm::scale(t * r, scale);
}

MeshData Transformed(const MeshData& mesh, const Matrix4& matrix) {
    MeshData out = mesh;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vector3& p : out.positions) p = Vector3(matrix * Vector4(p, 1.0f));
    for (Vector3& n : out.normals) {
        const Vector3 t = normalMatrix * n;
        const float length = glm::length(t);
        n = length > 0.0f ? t / length : n;
    }
    if (glm::determinant(glm::mat3(matrix)) < 0.0f) {
        for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3)
            std::swap(out.indices[i + 1], out.indices[i + 2]);
    }
    return out;
}

void Append(MeshData& into, const MeshData& from) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    const std::size_t total = into.positions.size() + from.positions.size();
    into.positions.insert(into.positions.end(), from.positions.begin(), from.positions.end());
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

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    Vector3 lo = mesh.positions.front(), hi = lo;
    for (const Vector3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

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
