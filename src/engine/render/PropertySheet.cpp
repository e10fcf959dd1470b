/*
 * Keeps one value per id in a flat list, searched linearly.
 */
#include "engine/render/PropertySheet.h"

const PropertyValue* PropertySheet::Find(int id) const {
    for (const PropertyValue& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

void PropertySheet::Clear() {
    values_.clear();
    ++version_;
}

void PropertySheet::Set(int id, PropertyType type, Vector4 value, std::shared_ptr<Texture> texture) {
    if (id < 0) return;
    // Counted even when the new value equals the old one; a negative id has already returned and
    // leaves the version alone.
    ++version_;
    for (PropertyValue& v : values_)
        if (v.id == id) {
            v.type = type;
            v.value = value;
            v.texture = std::move(texture);
            return;
        }
    values_.push_back({id, type, value, std::move(texture)});
}
