/*
 * Declares the device that keeps GL names in one handle table per kind of object, with byte counts
 * for buffers and textures beside them. Creation fills the tables, drawing looks names up in them,
 * and destruction empties the slot. GL names are held as plain unsigned, so users of this header
 * need no GL headers.
 */
#pragma once
// The GLES 3.0 device, for the desktop window (an EGL context) and for WebGL 2 in the browser: only calls
// that both have. Make it while the context is current and destroy it before the context goes; it deletes
// every GPU object it made.

#include <string>

#include "engine/render/HandleTable.h"
#include "engine/render/RenderDevice.h"

class GlesRenderDevice final : public RenderDevice {
public:
    GlesRenderDevice();
    ~GlesRenderDevice() override;

    // The context's version and renderer strings.
    static std::string Describe();

    bool hasGpu() const override { return true; }
    // The counts come from the tables and recorded sizes, without asking GL.
    DeviceObjectCounts objectCounts() const override {
        return Count(buffers_, bufferBytes_, textures_, textureBytes_, programs_, shadowMaps_);
    }

    BufferHandle CreateBuffer(BufferKind kind, const void* data, std::size_t bytes, bool dynamic) override;
    void UpdateBuffer(BufferHandle buffer, BufferKind kind, const void* data, std::size_t bytes) override;
    void DestroyBuffer(BufferHandle buffer) override;
    TextureHandle CreateTexture(const TextureDesc& desc, const std::uint8_t* rgba) override;
    void UpdateTexture(TextureHandle texture, const TextureDesc& desc, const std::uint8_t* rgba) override;
    void UpdateTextureRegion(TextureHandle texture, const TextureDesc& desc, TextureRegion region,
                             const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    ProgramHandle CreateProgram(std::string_view name, std::string_view vertex,
                                std::string_view fragment) override;
    int UniformLocation(ProgramHandle program, const char* name) override;
    ShadowMapHandle CreateShadowMap(int size) override;
    void DestroyShadowMap(ShadowMapHandle shadowMap) override;

    void BeginPass(const PassDesc& pass) override;
    void SetPipeline(const PipelineState& state) override;
    void SetUniform(int location, float value) override;
    void SetUniform(int location, Vector4 value) override;
    void SetUniform(int location, const Matrix4& value) override;
    void SetUniformInt(int location, int value) override;
    void BindTexture(int unit, TextureHandle texture) override;
    void BindShadowMap(int unit, ShadowMapHandle shadowMap) override;
    void DrawIndexed(const GeometryBinding& geometry, int indexCount, int firstIndex, int instances) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) override;

private:
    // The two names are made and deleted together; the framebuffer writes the depth texture that
    // shaders later sample.
    struct ShadowTarget {
        unsigned framebuffer;
        unsigned depthTexture;
    };

    // With force every setting is sent to GL; otherwise only those that differ from state_.
    void ApplyState(const PipelineState& state, bool force);
    void BindMeshAttributes(const GeometryBinding& geometry, unsigned vertexBuffer);
    void BindSpriteAttributes(unsigned vertexBuffer);
    void WriteTexture(unsigned texture, const TextureDesc& desc, const std::uint8_t* rgba);

    unsigned vertexArray_ = 0;
    HandleTable<BufferHandle, unsigned> buffers_;
    HandleTable<TextureHandle, unsigned> textures_;
    HandleTable<ProgramHandle, unsigned> programs_;
    HandleTable<ShadowMapHandle, ShadowTarget> shadowMaps_;
    // Each entry shares its slot number with the handle in buffers_, so the two must be changed
    // together; the same goes for textureBytes_ and textures_.
    SlotBytes bufferBytes_;
    SlotBytes textureBytes_;
    // The state last sent to GL. BeginPass updates its write masks too, and a change made to GL
    // without updating it would make later comparisons skip needed calls.
    PipelineState state_;
    // False until the first SetPipeline, which therefore sends every setting.
    bool stateKnown_ = false;
    // The constructor replaces this with the context's own limit; 2048 is the least that GLES 3.0
    // guarantees.
    int maxTextureSize_ = 2048;
};
