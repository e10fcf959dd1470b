#pragma once
// Shaders are built in and found by name:
//   "Lit"   vertex colour x _Color x _MainTex, lit by the sun with shadows and a sky/ground ambient; _Albedo
//           tones the colour (the resting tone #252525 shows it as authored, darker dims, lighter brightens)
//           and _GrayscaleIntensity (0..1) takes the colour out. Cars, obstacles and scenery use it.
//   "Lot"   the lot surface: its vertex colour x _Color, lit, with the pattern _MainTex (tiled by _Tiling,
//   xy:
//           repeats, zw: offset) laid over it by the pattern's alpha. _BlendCoef fades the pattern: 0 shows
//           it (in play), 1 gives a clear lot (the menu).
//   "Unlit" vertex colour x _Color x _MainTex with no lighting (effects, transparent overlays).
// Property ids come from PropertyToID: look them up once and keep them; the same name always gives the same
// id.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertySheet.h"
#include "engine/render/RenderDevice.h"

struct ShaderProperty {
    std::string name;
    int id;
    PropertyType type;
    Vector4 defaultValue;  // an unset texture samples as this colour: opaque white or transparent black
};

// Uniforms the renderer sets itself, the same names in every built-in program. Vectors are all vec4 (the
// device sets them as such).
enum class EngineUniform {
    ViewProj,
    LightViewProj,
    LightDirection,
    LightColor,
    AmbientSky,
    AmbientGround,
    ShadowMap,
    ShadowParams,
    CameraPosition,
    FogColor,
    FogParams,
    SpriteTexture0,  // the sprite shader's texture slots, in order
    SpriteTexture1,
    SpriteTexture2,
    SpriteTexture3,
    ViewportOrigin,  // framebuffer pixel where the game screen starts (sprite clip rectangles are in screen
                     // pixels)
    Count
};

class Shader {
public:
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);
    // A built-in shader, or null.
    static Shader* Find(std::string_view name);
    // Every built-in shader, so a start can make their programs before the first draw needs them.
    static std::vector<Shader*> All();

    // Ids of the properties every mesh shader takes per instance rather than per draw.
    static int ColorId();
    static int AlbedoId();
    static int GrayscaleIntensityId();
    static int MainTexId();
    static int MainTexStId();
    // _Color, _Albedo, _GrayscaleIntensity and _MainTex_ST (the uv scale and offset, which lets colour
    // variants share one palette atlas) travel with each instance rather than with the draw.
    static bool IsPerInstance(int id) {
        return id == ColorId() || id == AlbedoId() || id == GrayscaleIntensityId() || id == MainTexStId();
    }
    static constexpr int kSpriteTextureSlots = 4;
    static constexpr int kShadowMapUnit = 7;

    const std::string& name() const { return name_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;
    bool lit() const { return lit_; }

    // Engine side: the program on the current device, compiled on first use (0 when it failed to compile),
    // and its uniform locations (-1 when absent).
    ProgramHandle program();
    int PropertyLocation(std::size_t propertyIndex);
    int Location(EngineUniform uniform);

    Shader(std::string name, std::string_view vertex, std::string_view fragment,
           std::vector<ShaderProperty> properties, bool lit);

private:
    void Refresh();

    std::string name_;
    std::string_view vertex_, fragment_;
    std::vector<ShaderProperty> properties_;
    bool lit_;
    GpuObject<ProgramHandle> program_;
    bool failed_ = false;
    std::uint32_t failedGeneration_ = 0;
    std::vector<int> propertyLocations_;
    std::array<int, static_cast<int>(EngineUniform::Count)> engineLocations_{};
};
