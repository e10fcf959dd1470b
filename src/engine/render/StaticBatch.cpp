/*
 * Merges the meshes of pieces that have stayed still into one mesh per look and hides the
 * originals behind it. LateUpdate compares each piece with its last seen state: a change splits
 * the batch and restarts the count, while enough quiet frames in a row combine it. Splitting turns
 * the hidden renderers back on and destroys the merged object, so it has to run before the piece
 * list is replaced or the component goes away.
 */
#include "engine/render/StaticBatch.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// What pieces must share to end up in one mesh. Materials are compared by address, so two equal
// but separate materials make two meshes.
struct Look {
    const Material* material;
    bool castShadows;
    bool receiveShadows;

    bool operator<(const Look& other) const {
        return std::tie(material, castShadows, receiveShadows) <
               std::tie(other.material, other.castShadows, other.receiveShadows);
    }
};

// Appends the renderer's mesh to `into`, placed by `toBatch` (piece space to the batch's space).
void AppendPlaced(MeshData& into, const MeshRenderer& renderer, const Matrix4& toBatch) {
    const MeshData& from = renderer.mesh()->data();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
    // they are normalized again below because it also changes their length.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toBatch)));
    // Indices are shifted past the vertices already there: after 8 vertices, index 2 becomes 10.
    const auto offset = static_cast<std::uint32_t>(into.positions.size());
    for (std::size_t i = 0; i < from.positions.size(); ++i) {
        into.positions.push_back(Vector3(toBatch * Vector4(from.positions[i], 1.0f)));
        const Vector3 n = normals * from.normals[i];
        const float length = glm::length(n);
        into.normals.push_back(length > 0.0f ? n / length : Vector3(0, 1, 0));
        into.colors.push_back(from.colors[i]);
        into.uvs.push_back(from.uvs[i]);
    }
    // A mirroring placement turns the triangles inside out; their order is reversed to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(toBatch)) < 0.0f;
    for (std::size_t t = 0; t + 2 < from.indices.size(); t += 3) {
        const std::uint32_t a = from.indices[t] + offset, b = from.indices[t + 1] + offset,
                            c = from.indices[t + 2] + offset;
        if (mirrored)
            into.indices.insert(into.indices.end(), {a, c, b});
        else
            into.indices.insert(into.indices.end(), {a, b, c});
    }
}

// A property block belongs to one renderer and would be lost in a shared draw. Transparent pieces
// stay apart because they are drawn back to front, which one merged mesh could not follow.
bool Batchable(const MeshRenderer& r) {
    return r.mesh() && r.material() && !r.material()->transparent() && r.propertyBlock().isEmpty();
}

}  // namespace

void StaticBatch::pieces(std::vector<MeshRenderer*> renderers) {
    Split();
    pieces_.clear();
    for (MeshRenderer* r : renderers)
        if (r) pieces_.push_back({WeakRef<MeshRenderer>(r)});
    stillFrames_ = 0;
}

void StaticBatch::LateUpdate() {
    if (AnyPieceChanged()) {
        Split();
        stillFrames_ = 0;
        return;
    }
    if (!combined_ && ++stillFrames_ >= kSettleFrames) Combine();
}

void StaticBatch::OnDisable() { Split(); }

void StaticBatch::OnDestroy() { Split(); }

// Runs through all the pieces even after finding a change, so that every snapshot is current and
// one move is not reported again next frame.
bool StaticBatch::AnyPieceChanged() {
    bool changed = false;
    std::erase_if(pieces_, [](const Piece& p) { return !p.renderer; });
    for (Piece& p : pieces_) {
        const std::uint32_t version = p.renderer->transform().version();
        const bool active = p.renderer->gameObject().activeInHierarchy();
        if (version != p.version || active != p.active) changed = true;
        p.version = version;
        p.active = active;
    }
    return changed;
}

void StaticBatch::Combine() {
    std::map<Look, MeshData> looks;
    std::map<Look, std::shared_ptr<Material>> materials;
    const Matrix4& toBatch = transform().worldToLocalMatrix();
    for (Piece& p : pieces_) {
        MeshRenderer& r = *p.renderer;
        // `merged` records which renderers this batch switches off, so Split does not turn on one
        // that was already disabled.
        p.merged = p.active && r.enabled() && Batchable(r);
        if (!p.merged) continue;
        const Look look{r.material().get(), r.castShadows(), r.receiveShadows()};
        // Read right to left: piece to world, then world to this object's space, since the merged
        // parts are created beneath it.
        AppendPlaced(looks[look], r, toBatch * r.worldMatrix());
        materials[look] = r.material();
    }
    // With nothing to merge `combined_` stays false, so the next still frame tries again.
    if (looks.empty()) return;
    GameObject* batch = GameObject::Create("static batch", &transform());
    for (auto& [look, data] : looks) {
        std::shared_ptr<Mesh> mesh = Mesh::Create(std::move(data), "static batch");
        if (!mesh) continue;
        GameObject* part = GameObject::Create("look", &batch->transform());
        MeshRenderer* renderer = part->AddComponent<MeshRenderer>(std::move(mesh), materials[look]);
        renderer->castShadows(look.castShadows);
        renderer->receiveShadows(look.receiveShadows);
    }
    for (const Piece& p : pieces_)
        if (p.merged) p.renderer->enabled(false);
    batch_ = WeakRef<GameObject>(batch);
    combined_ = true;
}

// Does nothing unless combined, so disabling followed by destruction is harmless. A piece
// destroyed in the meantime is skipped through its weak reference.
void StaticBatch::Split() {
    if (!combined_) return;
    for (Piece& p : pieces_) {
        if (p.merged && p.renderer) p.renderer->enabled(true);
        p.merged = false;
    }
    if (GameObject* batch = batch_.get()) Destroy(batch);
    batch_.reset();
    combined_ = false;
}
