/*
 * Resolves property names to ids through Shader::PropertyToID and forwards to the id overloads, so
 * both forms reach the same entry. The getters read the stored vector, GetFloat only its x.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}

Color MaterialPropertyBlock::GetColor(int id, Color fallback) const {
    const PropertyValue* v = sheet_.Find(id);
    // A texture stored under this id counts as absent and yields the fallback.
    return v && v->type != PropertyType::Texture ? v->value : fallback;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    const PropertyValue* v = sheet_.Find(id);
    return v && v->type != PropertyType::Texture ? v->value.x : fallback;
}
