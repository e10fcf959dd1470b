#pragma once
// The GLES 3.0 device, for the desktop window (an EGL context) and for WebGL 2 in the browser: only calls
// that both have. Make it while the context is current and destroy it before the context goes; it deletes
// every GPU object it made.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/RenderDevice.h"

class GlesRenderDevice final : public RenderDevice {
public:
    GlesRenderDevice();
    ~GlesRenderDevice() override;

    // The context's version and renderer strings.
    static std::string Describe();

    bool hasGpu() const override { return true; }

    GpuHandle CreateBuffer(BufferKind kind, const void* data, std::size_t bytes, bool dynamic) override;
    void UpdateBuffer(GpuHandle buffer, BufferKind kind, const void* data, std::size_t bytes) override;
    void DestroyBuffer(GpuHandle buffer) override;
    GpuHandle CreateTexture(const TextureDesc& desc, const std::uint8_t* rgba) override;
    void UpdateTexture(GpuHandle texture, const TextureDesc& desc, const std::uint8_t* rgba) override;
    void DestroyTexture(GpuHandle texture) override;
    GpuHandle CreateProgram(std::string_view name, std::string_view vertex, std::string_view fragment) override;
    int UniformLocation(GpuHandle program, const char* name) override;
    GpuHandle CreateShadowMap(int size) override;
    void DestroyShadowMap(GpuHandle shadowMap) override;

    void BeginPass(const PassDesc& pass) override;
    void SetPipeline(const PipelineState& state) override;
    void SetUniform(int location, float value) override;
    void SetUniform(int location, Vector4 value) override;
    void SetUniform(int location, const Matrix4& value) override;
    void SetUniformInt(int location, int value) override;
    void BindTexture(int unit, GpuHandle texture) override;
    void BindShadowMap(int unit, GpuHandle shadowMap) override;
    void DrawIndexed(const GeometryBinding& geometry, int indexCount, int firstIndex, int instances) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) override;

private:
    struct ShadowTarget {
        unsigned framebuffer;
        unsigned depthTexture;
    };

    void ApplyState(const PipelineState& state, bool force);
    void BindMeshAttributes(const GeometryBinding& geometry);
    void BindSpriteAttributes(const GeometryBinding& geometry);
    void WriteTexture(unsigned texture, const TextureDesc& desc, const std::uint8_t* rgba);

    unsigned vertexArray_ = 0;
    std::unordered_set<unsigned> buffers_, textures_, programs_;
    std::unordered_map<GpuHandle, ShadowTarget> shadowMaps_;
    GpuHandle lastShadowMap_ = 0;
    PipelineState state_;
    bool stateKnown_ = false;
    int maxTextureSize_ = 2048;
};
