/*
 * Wraps a render device and holds back a frame's drawing calls, so that a frame equal to the last
 * one shown need not be drawn again. Drawing calls and buffer refills are appended to frame_, and
 * EndFrame compares it with shown_ and plays it only if they differ or mustDraw_ is set. Creating
 * objects goes straight to the wrapped device. Changing textures, destroying objects or reading
 * pixels first plays what is recorded so far, which keeps the order of calls and forces the frame
 * to be drawn.
 */
#include "engine/render/FrameRecordingDevice.h"

#include <utility>

namespace {

// Merges several lambdas into one visitor, so std::visit picks the lambda whose parameter matches
// the recorded call's type.
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

FrameRecordingDevice::FrameRecordingDevice(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {}

// Returns whether the frame was drawn. If frame A was shown and the same calls are recorded again,
// nothing reaches the device and the result is false.
bool FrameRecordingDevice::EndFrame() {
    // Once part of a frame has been played, the rest must follow even if the recording equals the
    // last one, or the device would be left with half a frame.
    const bool draw = mustDraw_ || frame_ != shown_;
    if (draw) {
        PlayRecorded();
        // The drawn frame becomes the one to compare with, and frame_ takes over the older
        // storage, which is cleared below and filled again.
        std::swap(shown_, frame_);
    }
    frame_.calls.clear();
    frame_.data.clear();
    played_ = 0;
    // Has to come after PlayRecorded, which sets the flag itself.
    mustDraw_ = false;
    return draw;
}

void FrameRecordingDevice::PlayRecorded() {
    // Carries on from played_, so no call is played twice. If a texture is updated after 4 of 10
    // calls, calls 0 to 3 play then and 4 to 9 in EndFrame.
    for (; played_ < frame_.calls.size(); ++played_) Play(frame_.calls[played_]);
    // Set even when nothing was waiting: the caller is about to touch the device directly, so an
    // equal recording no longer proves an equal picture.
    mustDraw_ = true;
}

// Turns one recorded call back into the device call it stands for. It reads refill bytes from
// frame_.data, so it must run before the frame is swapped or cleared.
void FrameRecordingDevice::Play(const Call& call) {
    RenderDevice& d = *device_;
    std::visit(Overloaded{
                   [&d](const Pass& c) { d.BeginPass(c.pass); },
                   [&d](const Pipeline& c) { d.SetPipeline(c.state); },
                   [&d](const Uniform<float>& c) { d.SetUniform(c.location, c.value); },
                   [&d](const Uniform<Vector4>& c) { d.SetUniform(c.location, c.value); },
                   [&d](const Uniform<Matrix4>& c) { d.SetUniform(c.location, c.value); },
                   [&d](const Uniform<int>& c) { d.SetUniformInt(c.location, c.value); },
                   [&d](const Binding<TextureHandle>& c) { d.BindTexture(c.unit, c.object); },
                   [&d](const Binding<ShadowMapHandle>& c) { d.BindShadowMap(c.unit, c.object); },
                   [&d](const Draw& c) { d.DrawIndexed(c.geometry, c.indexCount, c.firstIndex, c.instances); },
                   [&d, this](const BufferRefill& c) {
                       // The address is worked out only now from the offset, because frame_.data
                       // may have moved in memory as it grew.
                       d.UpdateBuffer(c.buffer, c.kind, frame_.data.data() + c.offset, c.bytes);
                   },
               },
               call);
}

// ---- straight through ----

BufferHandle FrameRecordingDevice::CreateBuffer(BufferKind kind, const void* data, std::size_t bytes,
                                                bool dynamic) {
    // Cannot wait for playback: the caller needs the handle now to record calls with it. No call
    // recorded so far can depend on the new object, so the order does not matter.
    return device_->CreateBuffer(kind, data, bytes, dynamic);
}

TextureHandle FrameRecordingDevice::CreateTexture(const TextureDesc& desc, const std::uint8_t* rgba) {
    return device_->CreateTexture(desc, rgba);
}

ProgramHandle FrameRecordingDevice::CreateProgram(std::string_view name, std::string_view vertex,
                                                  std::string_view fragment) {
    return device_->CreateProgram(name, vertex, fragment);
}

int FrameRecordingDevice::UniformLocation(ProgramHandle program, const char* name) {
    return device_->UniformLocation(program, name);
}

ShadowMapHandle FrameRecordingDevice::CreateShadowMap(int size) { return device_->CreateShadowMap(size); }

// ---- in order, and the frame is drawn ----

void FrameRecordingDevice::DestroyBuffer(BufferHandle buffer) {
    // Calls already recorded may use this buffer, so they must reach the device before it goes.
    PlayRecorded();
    device_->DestroyBuffer(buffer);
}

void FrameRecordingDevice::UpdateTexture(TextureHandle texture, const TextureDesc& desc,
                                         const std::uint8_t* rgba) {
    // Draws recorded earlier must still see the old texels. A recorded bind holds just the handle,
    // so a change of content would not show in the comparison; playing here forces the draw.
    PlayRecorded();
    device_->UpdateTexture(texture, desc, rgba);
}

void FrameRecordingDevice::UpdateTextureRegion(TextureHandle texture, const TextureDesc& desc,
                                               TextureRegion region, const std::uint8_t* rgba) {
    PlayRecorded();
    device_->UpdateTextureRegion(texture, desc, region, rgba);
}

void FrameRecordingDevice::DestroyTexture(TextureHandle texture) {
    PlayRecorded();
    device_->DestroyTexture(texture);
}

void FrameRecordingDevice::DestroyShadowMap(ShadowMapHandle shadowMap) {
    PlayRecorded();
    device_->DestroyShadowMap(shadowMap);
}

bool FrameRecordingDevice::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    // The pixels have to include everything recorded up to this point.
    PlayRecorded();
    return device_->ReadPixels(x, y, width, height, rgba);
}

// ---- recorded ----

void FrameRecordingDevice::UpdateBuffer(BufferHandle buffer, BufferKind kind, const void* data,
                                        std::size_t bytes) {
    // Refills share one byte array, each starting where the last ended: 64 bytes and then 32 get
    // offsets 0 and 64.
    const std::size_t offset = frame_.data.size();
    const auto* first = static_cast<const std::byte*>(data);
    // Copies the bytes, so the caller may reuse its memory before playback. An empty refill skips
    // the pointer arithmetic, which allows a null data pointer, but the call is still recorded.
    if (bytes > 0) frame_.data.insert(frame_.data.end(), first, first + bytes);
    frame_.calls.emplace_back(BufferRefill{buffer, kind, offset, bytes});
}

void FrameRecordingDevice::BeginPass(const PassDesc& pass) { frame_.calls.emplace_back(Pass{pass}); }

void FrameRecordingDevice::SetPipeline(const PipelineState& state) { frame_.calls.emplace_back(Pipeline{state}); }

// The value's type picks the Uniform variant, and that decides which SetUniform overload Play
// calls.
void FrameRecordingDevice::SetUniform(int location, float value) {
    frame_.calls.emplace_back(Uniform<float>{location, value});
}

void FrameRecordingDevice::SetUniform(int location, Vector4 value) {
    frame_.calls.emplace_back(Uniform<Vector4>{location, value});
}

void FrameRecordingDevice::SetUniform(int location, const Matrix4& value) {
    frame_.calls.emplace_back(Uniform<Matrix4>{location, value});
}

void FrameRecordingDevice::SetUniformInt(int location, int value) {
    // Played back through SetUniformInt, not SetUniform.
    frame_.calls.emplace_back(Uniform<int>{location, value});
}

void FrameRecordingDevice::BindTexture(int unit, TextureHandle texture) {
    frame_.calls.emplace_back(Binding<TextureHandle>{unit, texture});
}

void FrameRecordingDevice::BindShadowMap(int unit, ShadowMapHandle shadowMap) {
    frame_.calls.emplace_back(Binding<ShadowMapHandle>{unit, shadowMap});
}

void FrameRecordingDevice::DrawIndexed(const GeometryBinding& geometry, int indexCount, int firstIndex,
                                       int instances) {
    // Nothing is drawn yet; the call runs when PlayRecorded reaches it, after the state recorded
    // before it.
    frame_.calls.emplace_back(Draw{geometry, indexCount, firstIndex, instances});
}
