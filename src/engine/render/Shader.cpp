/*
 * Keeps the table of property names and ids, the list of built-in shaders, and each shader's GPU
 * program. Programs are built lazily: asking for the program or a location goes through Refresh,
 * which compiles on first use and again after a change of device, then looks up all uniform
 * locations at once. Shader objects therefore exist without touching a device, and their locations
 * always belong to the current program.
 */
#include "engine/render/Shader.h"

#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace {

// Two views of one table: an id is the index into names, and ids leads back from the name. Both
// must be extended together.
struct PropertyNames {
    std::vector<std::string> names;
    std::unordered_map<std::string, int> ids;
};

// Created on first use, so ids can be requested during static initialisation elsewhere.
PropertyNames& propertyNames() {
    static PropertyNames table;
    return table;
}

// Indexed by EngineUniform, so the order must match the enum. The assertion below checks only the
// count; two swapped names would still compile.
constexpr const char* kEngineUniformNames[] = {
    "uViewProj",       "uLightViewProj",  "uLightDirection", "uLightColor",     "uAmbientSky", "uAmbientGround",
    "uShadowMap",      "uShadowParams",   "uCameraPosition", "uFogColor",       "uFogParams",  "uSpriteTexture0",
    "uSpriteTexture1", "uSpriteTexture2", "uSpriteTexture3", "uViewportOrigin",
};
static_assert(std::size(kEngineUniformNames) == static_cast<std::size_t>(EngineUniform::Count));

// Built once from the built-in definitions. Each shader has its own allocation, so pointers given
// out by Find and All stay valid.
std::vector<std::unique_ptr<Shader>>& shaders() {
    static std::vector<std::unique_ptr<Shader>> list = [] {
        std::vector<std::unique_ptr<Shader>> made;
        for (const BuiltinShaderDef& def : BuiltinShaderDefs()) {
            std::vector<ShaderProperty> properties;
            for (const BuiltinPropertyDef& p : def.properties)
                properties.push_back({std::string(p.name), Shader::PropertyToID(p.name), p.type, p.defaultValue});
            made.push_back(std::make_unique<Shader>(std::string(def.name), def.vertex, def.fragment,
                                                    std::move(properties), def.lit));
        }
        return made;
    }();
    return list;
}

}  // namespace

// Returns the known id or gives the name the next free one, starting at 0. Ids depend on the order
// of first requests, so they hold for this run only and should not be stored.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = propertyNames();
    const std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

// An unknown id gives an empty string. The reference holds until a new name is registered, which
// may move the strings.
const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    const PropertyNames& table = propertyNames();
    return id >= 0 && id < static_cast<int>(table.names.size()) ? table.names[id] : unknown;
}

// Compares names one by one and returns null when none matches.
Shader* Shader::Find(std::string_view name) {
    for (const auto& shader : shaders())
        if (shader->name() == name) return shader.get();
    return nullptr;
}

std::vector<Shader*> Shader::All() {
    std::vector<Shader*> all;
    for (const auto& shader : shaders()) all.push_back(shader.get());
    return all;
}

// The id is looked up once and then kept, which saves a string and a hash lookup per call; the
// functions below do the same.
int Shader::ColorId() {
    static const int id = PropertyToID("_Color");
    return id;
}

int Shader::AlbedoId() {
    static const int id = PropertyToID("_Albedo");
    return id;
}

int Shader::GrayscaleIntensityId() {
    static const int id = PropertyToID("_GrayscaleIntensity");
    return id;
}

int Shader::MainTexId() {
    static const int id = PropertyToID("_MainTex");
    return id;
}

int Shader::MainTexStId() {
    static const int id = PropertyToID("_MainTex_ST");
    return id;
}

Shader::Shader(std::string name, std::string_view vertex, std::string_view fragment,
               std::vector<ShaderProperty> properties, bool lit)
    : name_(std::move(name)),
      vertex_(vertex),
      fragment_(fragment),
      properties_(std::move(properties)),
      lit_(lit) {}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

ProgramHandle Shader::program() {
    Refresh();
    return program_.handle;
}

// Takes the position in properties(), not a property id; -1 when out of range or when the program
// failed.
int Shader::PropertyLocation(std::size_t propertyIndex) {
    Refresh();
    return propertyIndex < propertyLocations_.size() ? propertyLocations_[propertyIndex] : -1;
}

int Shader::Location(EngineUniform uniform) {
    Refresh();
    return engineLocations_[static_cast<int>(uniform)];
}

// Cheap when the program is live, so every accessor can call it first.
void Shader::Refresh() {
    RenderDevice& device = RenderDevice::current();
    if (program_.live()) return;
    // A program that failed to compile is not retried on the same device (the log would fill every frame).
    if (failed_ && failedGeneration_ == device.generation()) return;
    program_ = {device.CreateProgram(name_, vertex_, fragment_), device.generation()};
    failed_ = !program_.handle;
    failedGeneration_ = device.generation();
    // Reset before the failure check, so after a failed build the accessors still find arrays of
    // the right size, filled with -1.
    propertyLocations_.assign(properties_.size(), -1);
    engineLocations_.fill(-1);
    if (failed_) {
        Log::Error("Shader '" + name_ + "' is not available on this device");
        return;
    }
    for (std::size_t i = 0; i < properties_.size(); ++i)
        propertyLocations_[i] = device.UniformLocation(program_.handle, properties_[i].name.c_str());
    for (std::size_t i = 0; i < std::size(kEngineUniformNames); ++i)
        engineLocations_[i] = device.UniformLocation(program_.handle, kEngineUniformNames[i]);
}
