#pragma once
// Geometry uploaded for drawing. The MeshData stays with the mesh (bounds, re-upload on a new device); the
// GPU buffers are made on first draw. Index lists that point past the vertices are refused when the mesh is
// made.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bounds.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderDevice.h"

class Mesh {
public:
    // Null (logged) when the data is inconsistent: attribute lists of other lengths than the positions
    // (empty normals, colours and uvs are allowed and filled in), a triangle list that is not a multiple of
    // three or an index out of range.
    static std::shared_ptr<Mesh> Create(MeshData data, std::string name = "Mesh");

    Mesh(MeshData data, std::string name);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    const MeshData& data() const { return data_; }
    const Bounds& bounds() const { return bounds_; }
    int indexCount() const { return static_cast<int>(data_.indices.size()); }
    // A number unique to this mesh for the life of the process (batches sort by it).
    std::uint32_t id() const { return id_; }

    // A coarser stand-in that the renderer draws instead of this mesh where the mesh's bounds cover less than
    // `belowScreenFraction` of the screen's height, and always in the shadow pass (a shadow texel is coarser
    // than any detail it drops). Null: no stand-in.
    void SetLowDetail(std::shared_ptr<Mesh> lowDetail, float belowScreenFraction);
    Mesh* lowDetail() const { return lowDetail_.get(); }
    float lowDetailBelow() const { return lowDetailBelow_; }

    // Engine side: the buffers on the current device, uploaded when needed.
    GeometryBinding Bind();

private:
    void Upload();

    std::string name_;
    MeshData data_;
    Bounds bounds_;
    std::uint32_t id_;
    GpuObject<BufferHandle> vertexBuffer_;
    BufferHandle indexBuffer_;
    IndexFormat indexFormat_ = IndexFormat::U16;
    std::shared_ptr<Mesh> lowDetail_;
    float lowDetailBelow_ = 0.0f;
};
