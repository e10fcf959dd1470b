#pragma once
// A device in front of another that draws a frame only when it differs from the frame on screen. On a
// screen that stands still (the agreement, a menu, a paused level) the page then sends the GPU nothing, the
// browser keeps showing the last picture, and a phone spends no power redrawing it; where the compositor has
// no GPU, it is also spared reading every frame back.
//
// The frame's drawing calls (passes, pipeline states, uniforms, bindings, draws, buffer refills) are recorded
// with copies of their data and compared, at the end of the frame, with those of the frame last drawn: when
// they are equal the frame is dropped, otherwise it is played to the device behind. Calls that change what a
// GPU object holds or whether it exists (texture uploads, destructions) or that read the picture back play
// what was recorded so far first, so they act in the order they were made, and the frame is drawn. Creations
// and queries go straight through: a new object shows only through a draw that names it.
//
// For a loop that shows the picture only when something was drawn into it (a page's animation frames); a
// loop that swaps buffers every frame would show a stale one.

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

#include "engine/render/RenderDevice.h"

class FrameRecordingDevice final : public RenderDevice {
public:
    explicit FrameRecordingDevice(std::unique_ptr<RenderDevice> device);

    // Plays the frame to the device behind unless it equals the frame last drawn; true when it was played.
    bool EndFrame() override;
    // The next frame is drawn whatever it holds (the drawing buffer was cleared or resized).
    void DrawNextFrame() { mustDraw_ = true; }

    bool hasGpu() const override { return device_->hasGpu(); }
    DeviceObjectCounts objectCounts() const override { return device_->objectCounts(); }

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
    struct Pass {
        PassDesc pass;
        bool operator==(const Pass&) const = default;
    };
    struct Pipeline {
        PipelineState state;
        bool operator==(const Pipeline&) const = default;
    };
    template <typename Value>
    struct Uniform {
        int location;
        Value value;
        bool operator==(const Uniform&) const = default;
    };
    template <typename Handle>
    struct Binding {
        int unit;
        Handle object;
        bool operator==(const Binding&) const = default;
    };
    struct Draw {
        GeometryBinding geometry;
        int indexCount, firstIndex, instances;
        bool operator==(const Draw&) const = default;
    };
    // The data is the frame's bytes [offset, offset + bytes).
    struct BufferRefill {
        BufferHandle buffer;
        BufferKind kind;
        std::size_t offset, bytes;
        bool operator==(const BufferRefill&) const = default;
    };
    using Call = std::variant<Pass, Pipeline, Uniform<float>, Uniform<Vector4>, Uniform<Matrix4>, Uniform<int>,
                              Binding<TextureHandle>, Binding<ShadowMapHandle>, Draw, BufferRefill>;

    struct Frame {
        std::vector<Call> calls;
        std::vector<std::byte> data;
        bool operator==(const Frame&) const = default;
    };

    // Plays the calls not yet played and marks the frame as drawn.
    void PlayRecorded();
    void Play(const Call& call);

    std::unique_ptr<RenderDevice> device_;
    Frame frame_;
    Frame shown_;
    std::size_t played_ = 0;
    bool mustDraw_ = true;
};
