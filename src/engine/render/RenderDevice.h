#pragma once
// The thin layer between the renderer and the graphics API. The renderer decides what to draw (culling,
// batching, sorting, statistics) the same way on every backend; a device only owns GPU objects and executes
// draws. Two devices exist: the GLES 3 one (desktop window and WebGL 2, same code) and a null one for
// headless runs that makes no GL call at all. The null device is installed until a window installs a real
// one.
//
// GPU objects are named by typed handles (a buffer handle cannot bind a texture) that belong to the device
// that made them: a slot of the device's table and the slot's version, so the handle of a destroyed object
// never names a later one (see HandleTable.h). Each device also has its own generation number, so a mesh or
// texture made before a window opened (or after it closed) notices that its handle is stale and uploads itself
// again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/HandleTable.h"

template <typename Kind>
struct GpuHandle {
    std::uint32_t slot = 0;  // 0: no object
    std::uint32_t version = 0;

    explicit operator bool() const { return slot != 0; }
    bool operator==(const GpuHandle&) const = default;
};
using BufferHandle = GpuHandle<struct BufferObject>;
using TextureHandle = GpuHandle<struct TextureObject>;
using ProgramHandle = GpuHandle<struct ProgramObject>;
using ShadowMapHandle = GpuHandle<struct ShadowMapObject>;

enum class BufferKind { Vertex, Index };
enum class IndexFormat { U16, U32 };
// Mesh: position 3f, normal 3f, colour 4 x u8, uv 2f, with an optional per-instance stream (InstanceData).
// Sprite: position 3f, uv 2f, colour 4 x u8, texture slot 1f, clip rectangle 4f.
enum class VertexFormat { Mesh, Sprite };
enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { None, Back };
enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    std::uint8_t color[4];
    Vector2 uv;
};

struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    std::uint8_t color[4];
    float textureSlot;
    Vector4 clip;  // x0, y0, x1, y1 in framebuffer pixels; fragments outside are dropped
};

// One instance of a batched mesh draw: the affine world matrix as three rows, and the per-renderer values of
// the shader properties that may differ inside one batch.
struct InstanceData {
    Vector4 modelRows[3];
    Color color;          // _Color
    Color albedo;         // _Albedo
    Vector4 params;       // x: _GrayscaleIntensity, y: 1 when the renderer receives shadows
    Vector4 uvTransform;  // _MainTex_ST: uv scale in xy, offset in zw
};

struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
};

inline std::size_t TexelBytes(const TextureDesc& desc) {
    return static_cast<std::size_t>(std::max(desc.width, 0)) * static_cast<std::size_t>(std::max(desc.height, 0)) *
           4;
}

// A block of texels: lower-left corner and size, rows counted from the bottom as in the image.
struct TextureRegion {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const TextureRegion&) const = default;
};

struct PipelineState {
    ProgramHandle program;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    bool colorWrite = true;
    CullMode cull = CullMode::Back;
    // Front faces are clockwise in window space when the view matrix mirrors z (cameras); the shadow pass
    // uses a plain view and counter-clockwise fronts.
    bool frontFaceClockwise = true;
    bool depthBias = false;

    bool operator==(const PipelineState&) const = default;
};

struct GeometryBinding {
    VertexFormat format = VertexFormat::Mesh;
    BufferHandle vertexBuffer;
    BufferHandle indexBuffer;
    IndexFormat indexFormat = IndexFormat::U16;
    BufferHandle instanceBuffer;     // Mesh format only; none draws one instance with neutral instance values
    std::size_t instanceOffset = 0;  // bytes

    bool operator==(const GeometryBinding&) const = default;
};

struct PassDesc {
    ShadowMapHandle shadowMap;  // none: the window's framebuffer
    int x = 0, y = 0, width = 0, height = 0;
    bool scissor = false;
    bool clearColor = false;
    Color color{0, 0, 0, 1};
    bool clearDepth = false;

    bool operator==(const PassDesc&) const = default;
};

// The GPU objects a device holds now, by kind, and the bytes given to its buffers and textures: what a scene
// leaves behind, or a buffer that grows without need, shows here.
struct DeviceObjectCounts {
    std::size_t buffers = 0;
    std::size_t bufferBytes = 0;
    std::size_t textures = 0;
    std::size_t textureBytes = 0;  // base levels, four bytes a texel
    std::size_t programs = 0;
    std::size_t shadowMaps = 0;

    bool operator==(const DeviceObjectCounts&) const = default;
};

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The device everything draws through; the null device unless a window installed another.
    static RenderDevice& current();
    // Makes the device current (the previous one is destroyed, with every GPU object it made); null restores
    // the null device.
    static void Install(std::unique_ptr<RenderDevice> device);

    std::uint32_t generation() const { return generation_; }
    virtual bool hasGpu() const = 0;
    virtual DeviceObjectCounts objectCounts() const = 0;

    virtual BufferHandle CreateBuffer(BufferKind kind, const void* data, std::size_t bytes, bool dynamic) = 0;
    // Replaces the whole content (the buffer may grow). Calls with a handle that is not live do nothing.
    virtual void UpdateBuffer(BufferHandle buffer, BufferKind kind, const void* data, std::size_t bytes) = 0;
    virtual void DestroyBuffer(BufferHandle buffer) = 0;

    virtual TextureHandle CreateTexture(const TextureDesc& desc, const std::uint8_t* rgba) = 0;
    virtual void UpdateTexture(TextureHandle texture, const TextureDesc& desc, const std::uint8_t* rgba) = 0;
    // Uploads only the region of the image (rgba: the whole image, as UpdateTexture takes it) into a texture of
    // the same size, so a small change to a large page costs its own texels. A handle that is not live: nothing.
    virtual void UpdateTextureRegion(TextureHandle texture, const TextureDesc& desc, TextureRegion region,
                                     const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // GLSL ES 3.00 sources without the version line. No handle (and a logged compiler message) on failure.
    virtual ProgramHandle CreateProgram(std::string_view name, std::string_view vertex,
                                        std::string_view fragment) = 0;
    // -1 when the program has no such uniform.
    virtual int UniformLocation(ProgramHandle program, const char* name) = 0;

    // A square depth target that shaders sample with comparison (hardware PCF).
    virtual ShadowMapHandle CreateShadowMap(int size) = 0;
    virtual void DestroyShadowMap(ShadowMapHandle shadowMap) = 0;

    virtual void BeginPass(const PassDesc& pass) = 0;
    virtual void SetPipeline(const PipelineState& state) = 0;
    virtual void SetUniform(int location, float value) = 0;
    virtual void SetUniform(int location, Vector4 value) = 0;
    virtual void SetUniform(int location, const Matrix4& value) = 0;
    virtual void SetUniformInt(int location, int value) = 0;
    virtual void BindTexture(int unit, TextureHandle texture) = 0;
    virtual void BindShadowMap(int unit, ShadowMapHandle shadowMap) = 0;
    virtual void DrawIndexed(const GeometryBinding& geometry, int indexCount, int firstIndex, int instances) = 0;
    // Rows bottom-up, RGBA8; false when there is nothing to read (null device).
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) = 0;
    // The frame's last call (Renderer::Render ends with it): a device that holds a frame back decides here
    // whether it is drawn. True when it was.
    virtual bool EndFrame() { return true; }

protected:
    // A device's counts from its handle tables and its byte tallies.
    template <typename Buffers, typename Textures, typename Programs, typename ShadowMaps>
    static DeviceObjectCounts Count(const Buffers& buffers, const SlotBytes& bufferBytes, const Textures& textures,
                                    const SlotBytes& textureBytes, const Programs& programs,
                                    const ShadowMaps& shadowMaps) {
        return {.buffers = buffers.Count(),
                .bufferBytes = bufferBytes.total(),
                .textures = textures.Count(),
                .textureBytes = textureBytes.total(),
                .programs = programs.Count(),
                .shadowMaps = shadowMaps.Count()};
    }

private:
    std::uint32_t generation_;
};

// A handle remembered together with the generation of the device that issued it.
template <typename Handle>
struct GpuObject {
    Handle handle;
    std::uint32_t generation = 0;

    bool live() const { return handle && generation == RenderDevice::current().generation(); }
};
