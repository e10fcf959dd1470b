#pragma once
// The headless device: hands out handles and accepts every call without touching a GPU, so scenes, tests and
// the level bot run the whole renderer (culling, batching, statistics) with no display. It keeps the same
// handle tables as the GPU device, so a stale handle is told apart headless too (Holds), and it keeps the list
// of texture uploads, so a test sees which texels would have crossed to the GPU.

#include <vector>

#include "engine/render/HandleTable.h"
#include "engine/render/RenderDevice.h"

class NullRenderDevice final : public RenderDevice {
public:
    bool hasGpu() const override { return false; }
    DeviceObjectCounts objectCounts() const override {
        return Count(buffers_, bufferBytes_, textures_, textureBytes_, programs_, shadowMaps_);
    }

    BufferHandle CreateBuffer(BufferKind, const void*, std::size_t bytes, bool) override {
        const BufferHandle buffer = buffers_.Add({});
        bufferBytes_.Set(buffer, bytes);
        return buffer;
    }
    void UpdateBuffer(BufferHandle buffer, BufferKind, const void*, std::size_t bytes) override {
        if (Holds(buffer)) bufferBytes_.Set(buffer, bytes);
    }
    void DestroyBuffer(BufferHandle buffer) override {
        if (buffers_.Remove(buffer)) bufferBytes_.Clear(buffer);
    }
    TextureHandle CreateTexture(const TextureDesc& desc, const std::uint8_t*) override {
        const TextureHandle texture = textures_.Add({});
        textureBytes_.Set(texture, TexelBytes(desc));
        textureUploads_.push_back({texture, {0, 0, desc.width, desc.height}});
        return texture;
    }
    void UpdateTexture(TextureHandle texture, const TextureDesc& desc, const std::uint8_t*) override {
        if (Holds(texture)) textureBytes_.Set(texture, TexelBytes(desc));
        textureUploads_.push_back({texture, {0, 0, desc.width, desc.height}});
    }
    void UpdateTextureRegion(TextureHandle texture, const TextureDesc&, TextureRegion region,
                             const std::uint8_t*) override {
        textureUploads_.push_back({texture, region});
    }
    void DestroyTexture(TextureHandle texture) override {
        if (textures_.Remove(texture)) textureBytes_.Clear(texture);
    }
    ProgramHandle CreateProgram(std::string_view, std::string_view, std::string_view) override {
        return programs_.Add({});
    }
    int UniformLocation(ProgramHandle, const char*) override { return -1; }
    ShadowMapHandle CreateShadowMap(int) override { return shadowMaps_.Add({}); }
    void DestroyShadowMap(ShadowMapHandle shadowMap) override { shadowMaps_.Remove(shadowMap); }

    void BeginPass(const PassDesc&) override {}
    void SetPipeline(const PipelineState&) override {}
    void SetUniform(int, float) override {}
    void SetUniform(int, Vector4) override {}
    void SetUniform(int, const Matrix4&) override {}
    void SetUniformInt(int, int) override {}
    void BindTexture(int, TextureHandle) override {}
    void BindShadowMap(int, ShadowMapHandle) override {}
    void DrawIndexed(const GeometryBinding&, int, int, int) override {}
    bool ReadPixels(int, int, int, int, std::vector<std::uint8_t>&) override { return false; }

    bool Holds(BufferHandle buffer) const { return buffers_.Find(buffer) != nullptr; }
    bool Holds(TextureHandle texture) const { return textures_.Find(texture) != nullptr; }

    struct TextureUpload {
        TextureHandle texture;
        TextureRegion region;  // the whole image for a creation or a full update
    };
    const std::vector<TextureUpload>& textureUploads() const { return textureUploads_; }

private:
    struct Nothing {};
    HandleTable<BufferHandle, Nothing> buffers_;
    HandleTable<TextureHandle, Nothing> textures_;
    HandleTable<ProgramHandle, Nothing> programs_;
    HandleTable<ShadowMapHandle, Nothing> shadowMaps_;
    SlotBytes bufferBytes_;
    SlotBytes textureBytes_;
    std::vector<TextureUpload> textureUploads_;
};
