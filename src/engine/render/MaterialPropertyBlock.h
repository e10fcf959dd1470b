#pragma once
// Per-renderer overrides of material properties (a car's tint and flash), so renderers that differ only in
// these values still share one material and one batch. Set values here, then hand the block to the renderer
// with MeshRenderer::SetPropertyBlock; the renderer keeps a copy.

#include <memory>
#include <string_view>

#include "engine/render/PropertySheet.h"

class MaterialPropertyBlock {
public:
    void SetColor(int id, Color value) { sheet_.SetVector(id, value); }
    void SetVector(int id, Vector4 value) { sheet_.SetVector(id, value); }
    void SetFloat(int id, float value) { sheet_.SetFloat(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { sheet_.SetTexture(id, std::move(texture)); }
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetFloat(std::string_view name, float value);

    // The stored value, or the fallback when the block does not hold the property.
    Color GetColor(int id, Color fallback = Color(0.0f)) const;
    Vector4 GetVector(int id, Vector4 fallback = Vector4(0.0f)) const { return GetColor(id, fallback); }
    float GetFloat(int id, float fallback = 0.0f) const;
    bool HasProperty(int id) const { return sheet_.Find(id) != nullptr; }

    bool isEmpty() const { return sheet_.empty(); }
    void Clear() { sheet_.Clear(); }

    const PropertySheet& sheet() const { return sheet_; }

private:
    PropertySheet sheet_;
};
