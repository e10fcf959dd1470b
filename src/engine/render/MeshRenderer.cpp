/*
 * Keeps the list of enabled renderers and the per-renderer state that drawing reads. OnEnable and
 * OnDisable add and remove the renderer in a shared list of raw pointers, and the destructor
 * removes it too, so no dangling entry stays behind. World bounds are computed on demand and
 * cached.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace {

std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}

}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

MeshRenderer::~MeshRenderer() { Unregister(); }

void MeshRenderer::mesh(std::shared_ptr<Mesh> value) {
    mesh_ = std::move(value);
    boundsMesh_ = nullptr;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    blockPerInstance_ = true;
    // One value that cannot travel per instance is enough to clear the flag; an empty block leaves
    // it true.
    for (const PropertyValue& v : block_.sheet().values())
        if (!Shader::IsPerInstance(v.id)) blockPerInstance_ = false;
}

void MeshRenderer::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Lifecycle::RefreshComponent(*this);
}

bool MeshRenderer::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

Bounds MeshRenderer::bounds() const {
    const std::uint32_t version = transform().version();
    // The box is reused while both the mesh pointer and the transform's version are unchanged.
    if (boundsMesh_ != mesh_.get() || boundsVersion_ != version) {
        bounds_ = mesh_ ? mesh_->bounds().Transformed(worldMatrix()) : Bounds(transform().position(), Vector3(0));
        boundsMesh_ = mesh_.get();
        boundsVersion_ = version;
    }
    return bounds_;
}

// Frame 0 means never marked; without that test an unseen renderer would match a frame count of 0.
bool MeshRenderer::isVisible() const { return visibleFrame_ != 0 && visibleFrame_ == Renderer::frameCount(); }

const std::vector<MeshRenderer*>& MeshRenderer::active() { return registry(); }

void MeshRenderer::OnEnable() {
    if (slot_ != SIZE_MAX) return;
    slot_ = registry().size();
    registry().push_back(this);
}

void MeshRenderer::OnDisable() { Unregister(); }

void MeshRenderer::Unregister() {
    if (slot_ == SIZE_MAX) return;
    auto& list = registry();
    // The last entry fills the gap, so removal takes constant time: removing A from A, B, C gives
    // C, B, and C's slot becomes 0. Clearing slot_ must come last, because a renderer at the end
    // of the list moves onto itself here.
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
    slot_ = SIZE_MAX;
}
