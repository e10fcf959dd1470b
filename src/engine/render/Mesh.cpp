/*
 * Checks mesh data, fills in missing attributes and manages the GPU buffers. Create rejects
 * inconsistent lists before the constructor runs; the constructor then fills empty attribute lists
 * to the length of the positions, and Upload relies on that when it reads them all with one index.
 * Bind uploads on first use and again once the vertex buffer no longer counts as live.
 */
#include "engine/render/Mesh.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ColorBytes.h"

namespace {

std::uint32_t lastMeshId = 0;

// The reason the data cannot be drawn, or empty.
std::string Problem(const MeshData& d) {
    const std::size_t n = d.positions.size();
    // An empty list passes because the constructor fills it in; otherwise 4 positions need exactly
    // 4 entries.
    auto badLength = [n](std::size_t size) { return size != 0 && size != n; };
    if (badLength(d.normals.size())) return "normals do not match the positions";
    if (badLength(d.colors.size())) return "colours do not match the positions";
    if (badLength(d.uvs.size())) return "uvs do not match the positions";
    if (d.indices.size() % 3 != 0) return "the index list is not made of triangles";
    // With 4 positions the highest valid index is 3; with none, any index is refused.
    for (std::uint32_t i : d.indices)
        if (i >= n) return "an index points past the vertices";
    return {};
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(MeshData data, std::string name) {
    if (const std::string problem = Problem(data); !problem.empty()) {
        Log::Error("Mesh '" + name + "': " + problem);
        return nullptr;
    }
    return std::make_shared<Mesh>(std::move(data), std::move(name));
}

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)), data_(std::move(data)), id_(++lastMeshId) {
    const std::size_t n = data_.positions.size();
    if (data_.normals.empty()) data_.normals.assign(n, Vector3(0, 1, 0));
    if (data_.colors.empty()) data_.colors.assign(n, Color(1.0f));
    if (data_.uvs.empty()) data_.uvs.assign(n, Vector2(0.0f));
    bounds_ = Bounds::Empty();
    for (const Vector3& p : data_.positions) bounds_.Encapsulate(p);
    // Without positions the box is still the empty marker, so a default Bounds replaces it.
    if (bounds_.empty()) bounds_ = Bounds();
}

Mesh::~Mesh() {
    // The index buffer carries no generation of its own. Upload makes both buffers together, so
    // this one test answers for the pair, and a mesh that was never bound has nothing to destroy.
    if (!vertexBuffer_.live()) return;
    RenderDevice& device = RenderDevice::current();
    device.DestroyBuffer(vertexBuffer_.handle);
    device.DestroyBuffer(indexBuffer_);
}

void Mesh::SetLowDetail(std::shared_ptr<Mesh> lowDetail, float belowScreenFraction) {
    lowDetail_ = std::move(lowDetail);
    lowDetailBelow_ = lowDetail_ ? belowScreenFraction : 0.0f;
}

GeometryBinding Mesh::Bind() {
    if (!vertexBuffer_.live()) Upload();
    GeometryBinding binding;
    binding.format = VertexFormat::Mesh;
    binding.vertexBuffer = vertexBuffer_.handle;
    binding.indexBuffer = indexBuffer_;
    binding.indexFormat = indexFormat_;
    return binding;
}

void Mesh::Upload() {
    std::vector<MeshVertex> vertices(data_.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Color& c = data_.colors[i];
        vertices[i] = {data_.positions[i],
                       data_.normals[i],
                       {UnitToByte(c.x), UnitToByte(c.y), UnitToByte(c.z), UnitToByte(c.w)},
                       data_.uvs[i]};
    }
    RenderDevice& device = RenderDevice::current();
    vertexBuffer_ = {
        device.CreateBuffer(BufferKind::Vertex, vertices.data(), vertices.size() * sizeof(MeshVertex), false),
        device.generation()};
    // 65536 vertices have 65535 as their highest index, which still fits 16 bits; one more vertex
    // needs the full 32-bit list.
    if (vertices.size() <= 65536) {
        const std::vector<std::uint16_t> small(data_.indices.begin(), data_.indices.end());
        indexFormat_ = IndexFormat::U16;
        indexBuffer_ = device.CreateBuffer(BufferKind::Index, small.data(), small.size() * 2, false);
    } else {
        indexFormat_ = IndexFormat::U32;
        indexBuffer_ =
            device.CreateBuffer(BufferKind::Index, data_.indices.data(), data_.indices.size() * 4, false);
    }
}
