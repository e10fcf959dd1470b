/*
 * Builds the GLSL text of five shaders from shared pieces and pairs each with the types and
 * defaults of its properties. The three surface shaders use one vertex stage and one fragment
 * prefix for shadows, light and fog, and differ in their main functions; the depth shader reuses
 * the mesh inputs, and the sprite shader stands alone. The first call to BuiltinShaderDefs joins
 * the pieces and keeps the results, because the definitions hold just string views. No piece has a
 * #version directive, which GLSL ES 3.00 needs ahead of all other text, so it must be put in front
 * before compiling.
 */
#include "engine/render/BuiltinShaders.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

// The instance stream carries the affine world matrix as rows; the normal goes through the inverse transpose,
// which for rotation x scale is each column divided by its squared length.
constexpr std::string_view kMeshVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aInstanceColor;
layout(location = 8) in vec4 aInstanceAlbedo;
layout(location = 9) in vec4 aInstanceParams;
layout(location = 10) in vec4 aInstanceUv;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uShadowParams;

vec3 WorldPosition() {
    vec4 p = vec4(aPosition, 1.0);
    return vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
}

vec3 WorldNormal() {
    vec3 c0 = vec3(aModel0.x, aModel1.x, aModel2.x);
    vec3 c1 = vec3(aModel0.y, aModel1.y, aModel2.y);
    vec3 c2 = vec3(aModel0.z, aModel1.z, aModel2.z);
    vec3 n = aNormal / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
    vec3 w = c0 * n.x + c1 * n.y + c2 * n.z;
    float len = length(w);
    return len > 0.0 ? w / len : vec3(0.0, 1.0, 0.0);
}
)";

// The outputs must match the inputs of kLitFragmentCommon in name and type. Texture coordinates
// are scaled by aInstanceUv.xy and then moved by zw: (0.5, 0.5) with (2, 2, 0.25, 0) becomes
// (1.25, 1.0). ShadowFactor reads vShadow as 0 to 1 without remapping it, so uLightViewProj must
// already include the step from clip space to texture space.
constexpr std::string_view kLitVertexBody = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
out vec3 vAlbedo;
out float vGray;
out float vReceivesShadow;

void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    vWorld = world;
    vNormal = normal;
    vColor = aColor * aInstanceColor;
    vUv = aUv * aInstanceUv.xy + aInstanceUv.zw;
    // A small push along the normal keeps lit faces from shadowing themselves.
    vShadow = uLightViewProj * vec4(world + normal * uShadowParams.w, 1.0);
    vAlbedo = aInstanceAlbedo.rgb;
    vGray = aInstanceParams.x;
    vReceivesShadow = aInstanceParams.y;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Goes ahead of each surface shader's main. ShadowFactor averages four depth comparisons around
// the point: with strength 0.6 and two of four lit, it returns 0.7. Points off the map's sides or
// beyond its far end count as lit. Shadow dims the direct light and leaves the ambient part, which
// blends from ground to sky as the normal turns upward. Fog grows linearly with distance from the
// camera: start 10 and end 30 give 0.25 at distance 15, and the 0.001 floor avoids dividing by
// zero when both are equal.
constexpr std::string_view kLitFragmentCommon = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
in vec3 vAlbedo;
in float vGray;
in float vReceivesShadow;
out vec4 fragColor;

uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;   // x: strength, y: texel size, z: 1 when on, w: normal offset
uniform vec4 uLightDirection; // xyz: unit, toward the light
uniform vec4 uLightColor;
uniform vec4 uAmbientSky;
uniform vec4 uAmbientGround;
uniform vec4 uCameraPosition;
uniform vec4 uFogColor;
uniform vec4 uFogParams;      // x: start, y: end, z: 1 when on

float ShadowFactor() {
    if (uShadowParams.z < 0.5 || vReceivesShadow < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = uShadowParams.y;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * t, p.z));
    return mix(1.0, lit * 0.25, uShadowParams.x);
}

vec3 Lighting(vec3 n) {
    float direct = max(dot(n, uLightDirection.xyz), 0.0) * ShadowFactor();
    vec3 ambient = mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5);
    return ambient + uLightColor.rgb * direct;
}

vec3 ApplyFog(vec3 color) {
    if (uFogParams.z < 0.5) return color;
    float d = distance(vWorld, uCameraPosition.xyz);
    float f = clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    return mix(color, uFogColor.rgb, f);
}
)";

// Dividing by the neutral tone makes the default albedo a factor of 1, while 74/255 would double
// the colour. The constant repeats kNeutralAlbedo from the header, so the two must change
// together. Greying comes before lighting, so a grey object still takes on the tint of the light.
// The normal is normalized again because interpolation between vertices shortens it.
constexpr std::string_view kLitFragmentBody = R"(
uniform sampler2D _MainTex;
const float kNeutralAlbedo = 37.0 / 255.0;

void main() {
    vec4 base = texture(_MainTex, vUv) * vColor;
    vec3 c = base.rgb * (vAlbedo / kNeutralAlbedo);
    c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), clamp(vGray, 0.0, 1.0));
    c *= Lighting(normalize(vNormal));
    fragColor = vec4(ApplyFog(c), base.a);
}
)";

// The lot: its own colour, with the parking pattern laid over it by the pattern's alpha; _BlendCoef 1 clears
// the pattern away.
constexpr std::string_view kLotFragmentBody = R"(
uniform sampler2D _MainTex;
uniform vec4 _Tiling;
uniform float _BlendCoef;

void main() {
    vec4 pattern = texture(_MainTex, vUv * _Tiling.xy + _Tiling.zw);
    vec3 c = mix(vColor.rgb, pattern.rgb, pattern.a * (1.0 - clamp(_BlendCoef, 0.0, 1.0)));
    c *= Lighting(normalize(vNormal));
    fragColor = vec4(ApplyFog(c), vColor.a);
}
)";

// Skips Lighting, and with it the shadow lookup, but still fades into the fog with distance like
// the lit surfaces.
constexpr std::string_view kUnlitFragmentBody = R"(
uniform sampler2D _MainTex;

void main() {
    vec4 base = texture(_MainTex, vUv) * vColor;
    fragColor = vec4(ApplyFog(base.rgb), base.a);
}
)";

// Places vertices through the same WorldPosition as the surface shaders, so the depth matches the
// drawn shape. The depth is that of whichever view uViewProj holds during the pass.
constexpr std::string_view kShadowVertexBody = R"(
void main() { gl_Position = uViewProj * vec4(WorldPosition(), 1.0); }
)";

// There is no colour output; the rasterizer writes the depth by itself, so an empty main is
// enough.
constexpr std::string_view kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// Sprite vertices have their own attribute layout and no instance matrix, so positions must
// already be in the space uViewProj expects. The slot arrives as a float; adding 0.5 before the
// cut to int turns 1.9999 into 2 and not 1. Slot and clip rectangle are flat so that they are not
// interpolated. The fragment stage reads the rectangle as left, bottom, right, top in pixels from
// uViewportOrigin.
constexpr std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
layout(location = 4) in vec4 aClip;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
flat out vec4 vClip;

void main() {
    vUv = aUv;
    vColor = aColor;
    vSlot = int(aSlot + 0.5);
    vClip = aClip;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Up to four textures in one draw, picked per quad; gradients are taken outside the branch so mipmapped
// textures stay well defined.
constexpr std::string_view kSpriteFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
flat in vec4 vClip;
uniform sampler2D uSpriteTexture0;
uniform sampler2D uSpriteTexture1;
uniform sampler2D uSpriteTexture2;
uniform sampler2D uSpriteTexture3;
uniform vec4 uViewportOrigin;
out vec4 fragColor;

void main() {
    vec2 p = gl_FragCoord.xy - uViewportOrigin.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    vec2 dx = dFdx(vUv);
    vec2 dy = dFdy(vUv);
    vec4 t;
    if (vSlot == 0) t = textureGrad(uSpriteTexture0, vUv, dx, dy);
    else if (vSlot == 1) t = textureGrad(uSpriteTexture1, vUv, dx, dy);
    else if (vSlot == 2) t = textureGrad(uSpriteTexture2, vUv, dx, dy);
    else t = textureGrad(uSpriteTexture3, vUv, dx, dy);
    fragColor = t * vColor;
}
)";

// Each string gets its own heap object because short strings keep their characters inside
// themselves: in a plain vector of strings, growth would move them and leave earlier views
// dangling. Nothing is ever removed, so the views last as long as the static storage.
std::string_view Keep(std::string&& s) {
    static std::vector<std::unique_ptr<std::string>> storage;
    storage.push_back(std::make_unique<std::string>(std::move(s)));
    return *storage.back();
}

// The order of the parts matters, since GLSL needs a declaration before its use: shared inputs and
// functions come first, the main that calls them last. Each call stores another string for good,
// so this suits one-time setup and not per-frame work.
std::string_view Join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    return Keep(std::move(s));
}

// Colours and textures are multiplied together, so white as a default changes nothing.
constexpr Vector4 kWhite{1, 1, 1, 1};

}  // namespace

// The list is built on the first call and the same one is returned afterwards, so references and
// views taken from it stay valid.
const std::vector<BuiltinShaderDef>& BuiltinShaderDefs() {
    static const std::vector<BuiltinShaderDef> defs = [] {
        const std::string_view litVertex = Join({kMeshVertexInputs, kLitVertexBody});
        const Vector4 neutral(kNeutralAlbedo, kNeutralAlbedo, kNeutralAlbedo, 1.0f);
        std::vector<BuiltinShaderDef> list;
        // The defaults cancel out: white times white, albedo over neutral equal to 1, no greying,
        // and texture coordinates with scale 1 and offset 0. An object that sets nothing shows its
        // vertex colours under the scene's light.
        list.push_back({"Lit",
                        litVertex,
                        Join({kLitFragmentCommon, kLitFragmentBody}),
                        {{"_Color", PropertyType::Vector, kWhite},
                         {"_MainTex", PropertyType::Texture, kWhite},
                         {"_Albedo", PropertyType::Vector, neutral},
                         {"_GrayscaleIntensity", PropertyType::Float, Vector4(0.0f)},
                         {"_MainTex_ST", PropertyType::Vector, Vector4(1, 1, 0, 0)}},
                        true});
        // A zero pattern alpha makes the mix return the plain vertex colour. _Tiling is applied on
        // top of the instance's own scale, so an instance scale of 2 with a tiling of 3 repeats
        // the pattern 6 times across a 0 to 1 range.
        list.push_back({"Lot",
                        litVertex,
                        Join({kLitFragmentCommon, kLotFragmentBody}),
                        {{"_Color", PropertyType::Vector, kWhite},
                         {"_MainTex", PropertyType::Texture, Vector4(0.0f)},  // no pattern
                         {"_Tiling", PropertyType::Vector, Vector4(1, 1, 0, 0)},
                         {"_BlendCoef", PropertyType::Float, Vector4(0.0f)},
                         {"_Albedo", PropertyType::Vector, neutral},
                         {"_GrayscaleIntensity", PropertyType::Float, Vector4(0.0f)},
                         {"_MainTex_ST", PropertyType::Vector, Vector4(1, 1, 0, 0)}},
                        true});
        // The lit flag is false because this main never calls Lighting.
        list.push_back({"Unlit",
                        litVertex,
                        Join({kLitFragmentCommon, kUnlitFragmentBody}),
                        {{"_Color", PropertyType::Vector, kWhite},
                         {"_MainTex", PropertyType::Texture, kWhite},
                         {"_Albedo", PropertyType::Vector, neutral},
                         {"_GrayscaleIntensity", PropertyType::Float, Vector4(0.0f)},
                         {"_MainTex_ST", PropertyType::Vector, Vector4(1, 1, 0, 0)}},
                        false});
        // Works from the instance matrix and uViewProj alone, so it lists no properties.
        list.push_back(
            {"Hidden/ShadowDepth", Join({kMeshVertexInputs, kShadowVertexBody}), kShadowFragment, {}, false});
        list.push_back({"Hidden/Sprite", kSpriteVertex, kSpriteFragment, {}, false});
        return list;
    }();
    return defs;
}
