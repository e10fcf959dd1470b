/*
 * Stores a material's own property values on top of its shader's defaults and works out which
 * materials can share a batch. Colour reads fall back from the material to the shader. For
 * batching, a cached hash gives a quick key and a field-by-field comparison gives certainty.
 */
#include "engine/render/Material.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace {

// 64-bit FNV-1a, fed one byte at a time from the lowest: each byte is xored in, then the hash is
// multiplied.
class Hasher {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (i * 8)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(Vector4 v) {
        for (int i = 0; i < 4; ++i) {
            std::uint32_t bits;
            // Takes the exact bits, since converting to an integer would lose fractions: 0.25 and
            // 0.5 would both hash as 0.
            std::memcpy(&bits, &v[i], 4);
            Add(bits);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// An unknown name is logged and replaced by Lit, which must itself exist because the result is
// dereferenced.
std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Material '" + name + "': there is no shader '" + std::string(shaderName) + "', using Lit");
        shader = Shader::Find("Lit");
    }
    return std::make_shared<Material>(*shader, std::move(name));
}

// The shader is held by plain pointer, so it must outlive the material.
Material::Material(Shader& shader, std::string name) : shader_(&shader), name_(std::move(name)) {}

// The cached signature is not copied; the clone works out its own when first asked.
std::shared_ptr<Material> Material::Clone(std::string name) const {
    auto copy = std::make_shared<Material>(*shader_, std::move(name));
    copy->values_ = values_;
    copy->blend_ = blend_;
    copy->doubleSided_ = doubleSided_;
    return copy;
}

int Material::colorId() { return Shader::ColorId(); }

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(Shader::MainTexId()); }
void Material::mainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(Shader::MainTexId(), std::move(texture));
}

void Material::blendMode(BlendMode mode) {
    Set([&] { blend_ = mode; });
}

void Material::doubleSided(bool value) {
    Set([&] { doubleSided_ = value; });
}

void Material::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

// A texture stored under this id counts as no value. With neither an own value nor a shader
// default, colorId() gives all ones and other ids give zeros.
Color Material::GetColor(int id) const {
    if (const PropertyValue* v = values_.Find(id); v && v->type != PropertyType::Texture) return v->value;
    if (const ShaderProperty* p = shader_->FindProperty(id)) return p->defaultValue;
    return id == colorId() ? Color(1.0f) : Color(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const PropertyValue* v = values_.Find(id);
    return v && v->type == PropertyType::Texture ? v->texture : nullptr;
}

bool Material::HasProperty(int id) const { return values_.Find(id) || shader_->FindProperty(id); }

std::uint64_t Material::batchSignature() const {
    if (signatureValid_) return signature_;
    Hasher h;
    h.Add(reinterpret_cast<std::uintptr_t>(shader_));
    // Packs two settings into one number: blend value 2 with doubleSided gives 2 * 2 + 1 = 5.
    h.Add(static_cast<std::uint64_t>(blend_) * 2 + (doubleSided_ ? 1 : 0));
    for (const ShaderProperty& p : shader_->properties()) {
        // Materials that differ only in per-instance properties must get the same signature, so
        // these are left out.
        if (Shader::IsPerInstance(p.id)) continue;
        if (p.type == PropertyType::Texture) {
            const auto texture = GetTexture(p.id);
            h.Add(texture ? texture->id() : 0);
        } else {
            h.Add(GetVector(p.id));
        }
    }
    signature_ = h.value();
    signatureValid_ = true;
    return signature_;
}

// Compares in full, since different materials could by chance share a hash. It must skip the same
// properties as batchSignature.
bool Material::BatchesWith(const Material& other) const {
    if (this == &other) return true;
    if (shader_ != other.shader_ || blend_ != other.blend_ || doubleSided_ != other.doubleSided_) return false;
    for (const ShaderProperty& p : shader_->properties()) {
        if (Shader::IsPerInstance(p.id)) continue;
        if (p.type == PropertyType::Texture ? GetTexture(p.id) != other.GetTexture(p.id)
                                            : GetVector(p.id) != other.GetVector(p.id))
            return false;
    }
    return true;
}
