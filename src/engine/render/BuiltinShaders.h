#pragma once
// GLSL ES 3.00 sources of the built-in shaders (WebGL 2 runs the same text) and the properties each one
// reads.

#include <string_view>
#include <vector>

#include "engine/render/PropertySheet.h"

struct BuiltinPropertyDef {
    std::string_view name;
    PropertyType type;
    Vector4 defaultValue;
};

struct BuiltinShaderDef {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
    std::vector<BuiltinPropertyDef> properties;
    bool lit;
};

const std::vector<BuiltinShaderDef>& BuiltinShaderDefs();

// The resting value of _Albedo (#252525): the tone at which the lit shader shows colours as authored.
inline constexpr float kNeutralAlbedo = 37.0f / 255.0f;
