#include "scenes/DetailLevels.h"

#include "art/MeshOps.h"
#include "engine/render/Mesh.h"

namespace DetailLevels {

namespace {
// A coarse copy that keeps more than this share of the triangles is not worth a batch of its own.
constexpr float kWorthwhileShare = 0.7f;
}  // namespace

std::shared_ptr<Mesh> CreateMesh(const MeshData& data, const std::string& name) {
    std::shared_ptr<Mesh> mesh = Mesh::Create(data, name);
    if (!mesh) return nullptr;
    MeshData coarse = MeshOps::Simplified(data, kModelCell);
    const bool worthwhile =
        !coarse.indices.empty() &&
        static_cast<float>(coarse.indices.size()) < kWorthwhileShare * static_cast<float>(data.indices.size());
    if (worthwhile)
        mesh->SetLowDetail(Mesh::Create(std::move(coarse), name + " (low detail)"), kBelowScreenFraction);
    return mesh;
}

}  // namespace DetailLevels
