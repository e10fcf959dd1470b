#pragma once
// Shader property values by id: what a Material holds and what a MaterialPropertyBlock overrides per
// renderer. A handful of entries at most, so a flat list beats a map.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class Texture;

enum class PropertyType { Float, Vector, Texture };

struct PropertyValue {
    int id = -1;
    PropertyType type = PropertyType::Float;
    Vector4 value{0.0f};  // a float lives in x
    std::shared_ptr<Texture> texture;
};

class PropertySheet {
public:
    void SetFloat(int id, float value) { Set(id, PropertyType::Float, Vector4(value, 0, 0, 0), nullptr); }
    void SetVector(int id, Vector4 value) { Set(id, PropertyType::Vector, value, nullptr); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) {
        Set(id, PropertyType::Texture, Vector4(0.0f), std::move(texture));
    }

    const PropertyValue* Find(int id) const;
    bool empty() const { return values_.empty(); }
    void Clear();
    const std::vector<PropertyValue>& values() const { return values_; }
    // Grows on every change, so renderers can cache what they derived from the sheet.
    std::uint32_t version() const { return version_; }

private:
    void Set(int id, PropertyType type, Vector4 value, std::shared_ptr<Texture> texture);

    std::vector<PropertyValue> values_;
    std::uint32_t version_ = 1;
};
