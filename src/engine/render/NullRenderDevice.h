#pragma once
// The headless device: hands out handles and accepts every call without touching a GPU, so scenes, tests and
// the level bot run the whole renderer (culling, batching, statistics) with no display.

#include "engine/render/RenderDevice.h"

class NullRenderDevice final : public RenderDevice {
public:
    bool hasGpu() const override { return false; }

    GpuHandle CreateBuffer(BufferKind, const void*, std::size_t, bool) override { return ++lastHandle_; }
    void UpdateBuffer(GpuHandle, BufferKind, const void*, std::size_t) override {}
    void DestroyBuffer(GpuHandle) override {}
    GpuHandle CreateTexture(const TextureDesc&, const std::uint8_t*) override { return ++lastHandle_; }
    void UpdateTexture(GpuHandle, const TextureDesc&, const std::uint8_t*) override {}
    void DestroyTexture(GpuHandle) override {}
    GpuHandle CreateProgram(std::string_view, std::string_view, std::string_view) override {
        return ++lastHandle_;
    }
    int UniformLocation(GpuHandle, const char*) override { return -1; }
    GpuHandle CreateShadowMap(int) override { return ++lastHandle_; }
    void DestroyShadowMap(GpuHandle) override {}

    void BeginPass(const PassDesc&) override {}
    void SetPipeline(const PipelineState&) override {}
    void SetUniform(int, float) override {}
    void SetUniform(int, Vector4) override {}
    void SetUniform(int, const Matrix4&) override {}
    void SetUniformInt(int, int) override {}
    void BindTexture(int, GpuHandle) override {}
    void BindShadowMap(int, GpuHandle) override {}
    void DrawIndexed(const GeometryBinding&, int, int, int) override {}
    bool ReadPixels(int, int, int, int, std::vector<std::uint8_t>&) override { return false; }

private:
    GpuHandle lastHandle_ = 0;
};
