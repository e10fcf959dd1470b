#pragma once
// What a surface looks like: a built-in shader, its property values and the blend state. Materials are shared
// between renderers; per-renderer differences go into a MaterialPropertyBlock. Materials that differ only in
// _Color, _Albedo and _GrayscaleIntensity still draw in one instanced batch (those travel per instance), so
// colour variants of one look cost no extra draw calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PropertySheet.h"
#include "engine/render/RenderDevice.h"

class Shader;
class Texture;

class Material {
public:
    // An unknown shader name is logged and falls back to "Lit".
    static std::shared_ptr<Material> Create(std::string_view shaderName = "Lit", std::string name = "Material");
    Material(Shader& shader, std::string name);

    // A separate material starting with this one's values.
    std::shared_ptr<Material> Clone(std::string name) const;

    const std::string& name() const { return name_; }
    Shader& shader() const { return *shader_; }

    Color color() const { return GetColor(colorId()); }
    void color(Color value) { SetColor(colorId(), value); }
    std::shared_ptr<Texture> mainTexture() const;
    void mainTexture(std::shared_ptr<Texture> texture);

    // Alpha-blended, drawn after the opaque scene from back to front, without depth writes or shadows.
    bool transparent() const { return blend_ != BlendMode::Opaque; }
    void transparent(bool value) { blendMode(value ? BlendMode::Alpha : BlendMode::Opaque); }
    BlendMode blendMode() const { return blend_; }
    void blendMode(BlendMode mode);
    // Draws back faces too (flat cards, open shells).
    bool doubleSided() const { return doubleSided_; }
    void doubleSided(bool value);

    void SetColor(int id, Color value) {
        Set([&] { values_.SetVector(id, value); });
    }
    void SetVector(int id, Vector4 value) {
        Set([&] { values_.SetVector(id, value); });
    }
    void SetFloat(int id, float value) {
        Set([&] { values_.SetFloat(id, value); });
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture) {
        Set([&] { values_.SetTexture(id, std::move(texture)); });
    }
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // The material's value, else the shader's default, else zero (white for colours).
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const { return GetColor(id); }
    float GetFloat(int id) const { return GetColor(id).x; }
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool HasProperty(int id) const;

    const PropertySheet& properties() const { return values_; }
    // Engine side: equal for materials that may share an instanced batch (same shader, blend state, textures
    // and per-draw values). Two materials with equal signatures are checked with BatchesWith before merging.
    std::uint64_t batchSignature() const;
    bool BatchesWith(const Material& other) const;

private:
    static int colorId();
    template <typename F>
    void Set(F&& change) {
        change();
        signatureValid_ = false;
    }

    Shader* shader_;
    std::string name_;
    PropertySheet values_;
    BlendMode blend_ = BlendMode::Opaque;
    bool doubleSided_ = false;
    mutable bool signatureValid_ = false;
    mutable std::uint64_t signature_ = 0;
};
