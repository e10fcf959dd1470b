#pragma once
// Draws a mesh with a material where its object stands. Renderers that share a mesh and a batchable material
// are drawn together in one instanced call; a property block changes this renderer's values without touching
// the shared material (and without leaving the batch, for _Color, _Albedo and _GrayscaleIntensity).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

class Material;
class Mesh;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void mesh(std::shared_ptr<Mesh> value);
    const std::shared_ptr<Material>& material() const { return material_; }
    void material(std::shared_ptr<Material> value) { material_ = std::move(value); }

    // The renderer keeps a copy; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const override;

    bool castShadows() const { return castShadows_; }
    void castShadows(bool value) { castShadows_ = value; }
    bool receiveShadows() const { return receiveShadows_; }
    void receiveShadows(bool value) { receiveShadows_ = value; }

    // The world-space box around the mesh as the object stands now.
    Bounds bounds() const;
    // Seen by a camera in the most recent rendered frame.
    bool isVisible() const;

    // Every renderer that is active and enabled, in no particular order (the renderer walks this).
    static const std::vector<MeshRenderer*>& active();

    // Renderer side.
    const Matrix4& worldMatrix() const { return transform().localToWorldMatrix(); }
    // True when the block holds only values that travel per instance, so the renderer may join a batch.
    bool blockIsPerInstance() const { return blockPerInstance_; }
    void MarkVisible(std::uint64_t frame) { visibleFrame_ = frame; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    MaterialPropertyBlock block_;
    bool blockPerInstance_ = true;
    bool enabled_ = true;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    std::size_t slot_ = SIZE_MAX;
    std::uint64_t visibleFrame_ = 0;
    mutable std::uint32_t boundsVersion_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable Bounds bounds_;
};
