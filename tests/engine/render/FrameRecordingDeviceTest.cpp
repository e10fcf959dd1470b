/*
 * Runs frames through a FrameRecordingDevice with a logging device behind it, and checks which
 * calls get through, in what order and with what data. A test issues calls on the recorder, ends
 * the frame, then compares EndFrame's result and the logged lines with what it expects. The test
 * and the logging device share one list of lines, which has to be emptied between steps or older
 * lines would enter the next comparison. The last test puts the same pair of devices under the
 * renderer and counts the draws of a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecordingDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace {

// The device behind: writes each call it receives as a line, buffer refills with their bytes.
class CallLog final : public RenderDevice {
public:
    explicit CallLog(std::vector<std::string>& lines) : lines_(lines) {}

    bool hasGpu() const override { return true; }
    DeviceObjectCounts objectCounts() const override { return {}; }
    BufferHandle CreateBuffer(BufferKind, const void*, std::size_t, bool) override {
        lines_.push_back("create buffer");
        return {++made_, 1};
    }
    // Reads the bytes at the moment of the call, so the line shows what the recorder still held
    // when it played the frame: {1, 2} for slot 1 gives "refill 1: 1 2".
    void UpdateBuffer(BufferHandle buffer, BufferKind, const void* data, std::size_t bytes) override {
        std::string line = "refill " + std::to_string(buffer.slot) + ":";
        for (std::size_t i = 0; i < bytes; ++i)
            line += " " + std::to_string(static_cast<const unsigned char*>(data)[i]);
        lines_.push_back(line);
    }
    void DestroyBuffer(BufferHandle buffer) override {
        lines_.push_back("destroy " + std::to_string(buffer.slot));
    }
    // Not logged, but it takes a slot from the same counter as buffers, so a texture made after
    // one buffer is number 2.
    TextureHandle CreateTexture(const TextureDesc&, const std::uint8_t*) override { return {++made_, 1}; }
    void UpdateTexture(TextureHandle texture, const TextureDesc&, const std::uint8_t*) override {
        lines_.push_back("upload " + std::to_string(texture.slot));
    }
    void UpdateTextureRegion(TextureHandle texture, const TextureDesc&, TextureRegion,
                             const std::uint8_t*) override {
        lines_.push_back("upload part " + std::to_string(texture.slot));
    }
    void DestroyTexture(TextureHandle) override {}
    ProgramHandle CreateProgram(std::string_view, std::string_view, std::string_view) override { return {1, 1}; }
    int UniformLocation(ProgramHandle, const char*) override { return 4; }
    ShadowMapHandle CreateShadowMap(int) override { return {1, 1}; }
    void DestroyShadowMap(ShadowMapHandle) override {}
    void BeginPass(const PassDesc& pass) override { lines_.push_back("pass " + std::to_string(pass.width)); }
    void SetPipeline(const PipelineState& state) override {
        lines_.push_back(std::string("pipeline") + (state.depthTest ? "" : " no depth"));
    }
    // std::to_string prints a float with six decimals, so 0.5 at location 4 reads "uniform 4
    // 0.500000".
    void SetUniform(int location, float value) override {
        lines_.push_back("uniform " + std::to_string(location) + " " + std::to_string(value));
    }
    void SetUniform(int, Vector4) override { lines_.push_back("vector"); }
    void SetUniform(int, const Matrix4&) override { lines_.push_back("matrix"); }
    void SetUniformInt(int, int) override { lines_.push_back("int"); }
    void BindTexture(int unit, TextureHandle texture) override {
        lines_.push_back("bind " + std::to_string(unit) + " " + std::to_string(texture.slot));
    }
    void BindShadowMap(int, ShadowMapHandle) override { lines_.push_back("bind shadow"); }
    void DrawIndexed(const GeometryBinding& geometry, int indexCount, int, int) override {
        lines_.push_back("draw " + std::to_string(geometry.vertexBuffer.slot) + " " + std::to_string(indexCount));
    }
    bool ReadPixels(int, int, int, int, std::vector<std::uint8_t>&) override {
        lines_.push_back("read");
        return true;
    }

private:
    std::vector<std::string>& lines_;
    std::uint32_t made_ = 0;
};

GeometryBinding From(BufferHandle buffer) {
    GeometryBinding geometry;
    geometry.vertexBuffer = buffer;
    return geometry;
}

PassDesc Wide(int width) {
    PassDesc pass;
    pass.width = width;
    return pass;
}

// The order of the members matters: the device's log keeps a reference to the lines, and the
// buffer is created through the device. Destruction runs the other way, so the lines go last. The
// buffer is the first object made and gets slot 1.
struct Recorded : ::testing::Test {
    std::vector<std::string> lines;
    FrameRecordingDevice device{std::make_unique<CallLog>(lines)};
    BufferHandle buffer = device.CreateBuffer(BufferKind::Vertex, nullptr, 0, true);

    // A small frame: one pass, the buffer refilled with `bytes`, one draw, with `shade` as a uniform.
    void DrawFrame(std::vector<unsigned char> bytes = {1, 2}, float shade = 0.5f, int width = 100) {
        device.BeginPass(Wide(width));
        device.SetPipeline({});
        device.SetUniform(4, shade);
        // The bytes belong to this function's parameter and are gone when it returns, before
        // EndFrame plays anything, so the recorder has to take its own copy during this call.
        device.UpdateBuffer(buffer, BufferKind::Vertex, bytes.data(), bytes.size());
        device.DrawIndexed(From(buffer), 6, 0, 1);
    }

    // Swapping empties the list but keeps the same vector object, so the log's reference to it
    // stays valid.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
};

}  // namespace

TEST_F(Recorded, AFrameEqualToTheOneOnScreenIsDroppedAndAChangedOneIsPlayedInOrder) {
    Take();
    DrawFrame();
    EXPECT_TRUE(lines.empty()) << "nothing reaches the device before the frame ends";
    EXPECT_TRUE(device.EndFrame()) << "the first frame is drawn";
    EXPECT_EQ(Take(), (std::vector<std::string>{"pass 100", "pipeline", "uniform 4 0.500000", "refill 1: 1 2",
                                                "draw 1 6"}));

    DrawFrame();
    EXPECT_FALSE(device.EndFrame());
    DrawFrame();
    EXPECT_FALSE(device.EndFrame()) << "still the picture on screen";
    EXPECT_TRUE(lines.empty());

    // Any difference draws: the data of a refill, a value, a pass.
    const std::vector<std::function<void()>> changes = {
        [this] {
            DrawFrame({1, 3});
        },
        [this] {
            DrawFrame({1, 2}, 0.25f);
        },
        [this] {
            DrawFrame({1, 2}, 0.5f, 120);
        },
        [this] {
            // Begins exactly like the frame on screen and then adds a draw, so comparing just the
            // common part would miss it.
            DrawFrame();
            device.DrawIndexed(From(buffer), 3, 0, 1);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_TRUE(device.EndFrame()) << "change " << i;
        EXPECT_FALSE(Take().empty()) << "change " << i;
        // The changed frame is now the one on screen, so the original counts as a difference
        // again. Drawing it also restores the starting point for the next change.
        DrawFrame();
        EXPECT_TRUE(device.EndFrame()) << "back from change " << i << " to the first frame";
        Take();
    }
}

// One buffer is refilled twice within a frame. Were the refills gathered ahead of the draws, both
// draws would use 8 instead of 7 and then 8.
TEST_F(Recorded, EachDrawSeesTheBufferAsItWasRefilledBeforeIt) {
    Take();
    const unsigned char first[] = {7}, second[] = {8};
    device.UpdateBuffer(buffer, BufferKind::Vertex, first, 1);
    device.DrawIndexed(From(buffer), 3, 0, 1);
    device.UpdateBuffer(buffer, BufferKind::Vertex, second, 1);
    device.DrawIndexed(From(buffer), 3, 0, 1);
    ASSERT_TRUE(device.EndFrame());
    EXPECT_EQ(Take(), (std::vector<std::string>{"refill 1: 7", "draw 1 3", "refill 1: 8", "draw 1 3"}));
}

TEST_F(Recorded, UploadsDestructionsAndReadsComeInTheirPlaceAndDrawTheFrame) {
    const TextureHandle texture = device.CreateTexture({}, nullptr);
    DrawFrame();
    device.EndFrame();
    Take();
    std::vector<std::uint8_t> picture;
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"upload 2", [&] { device.UpdateTexture(texture, {}, nullptr); }},
        {"upload part 2",
         [&] {
             device.UpdateTextureRegion(texture, {}, {0, 0, 1, 1}, nullptr);
         }},
        {"read", [&] { device.ReadPixels(0, 0, 1, 1, picture); }},
        {"destroy 1", [&] { device.DestroyBuffer(buffer); }},
    };
    for (const auto& [line, call] : calls) {
        DrawFrame();
        // Placed between the draw and the bind, so the log shows that the call kept its position
        // rather than moving to either end of the frame.
        call();
        device.BindTexture(0, texture);
        EXPECT_TRUE(device.EndFrame()) << line << ": an otherwise equal frame is drawn";
        EXPECT_EQ(Take(), (std::vector<std::string>{"pass 100", "pipeline", "uniform 4 0.500000", "refill 1: 1 2",
                                                    "draw 1 6", line, "bind 0 2"}));
        // The frame just drawn is the one on screen now.
        DrawFrame();
        device.BindTexture(0, texture);
        // This frame lacks the extra call and is still dropped: uploads, destructions and reads
        // force their own frame to be drawn but take no part in the comparison with the next one.
        EXPECT_FALSE(device.EndFrame()) << line;
        Take();
    }
}

TEST_F(Recorded, AskedToTheNextFrameIsDrawnThoughItEqualsTheOneOnScreen) {
    DrawFrame();
    device.EndFrame();
    // Asked for between frames; the next EndFrame uses the request up, so the frame after that is
    // compared as usual.
    device.DrawNextFrame();
    DrawFrame();
    EXPECT_TRUE(device.EndFrame()) << "a resized drawing buffer starts empty";
    DrawFrame();
    EXPECT_FALSE(device.EndFrame()) << "only the one frame";
}

TEST(RecordedRenderer, AStillSceneIsDrawnOnceAndAgainWhenSomethingMoves) {
    HeadlessRunner runner{1, 750, 1670};
    runner.app().SetRenderer([] { Renderer::Render(); });
    Renderer::SetOutput(RenderOutput{});
    std::vector<std::string> lines;
    RenderDevice::Install(std::make_unique<FrameRecordingDevice>(std::make_unique<CallLog>(lines)));
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().position({0, 20, -20});
    camera->transform().eulerAngles({45, 0, 0});
    camera->AddComponent<Camera>();
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<MeshRenderer>(Mesh::Create(Primitives::Box({2, 1, 3}), "car"), Material::Create("Lit"));
    // Counts the draws logged since the last count and clears the list, so a second call for the
    // same frames would give 0. No other kind of logged line starts with "draw".
    const auto draws = [&lines] {
        const auto count =
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("draw"); });
        lines.clear();
        return count;
    };

    // The first frame makes the frame's buffers, the second refills them.
    runner.AdvanceFrames(2);
    EXPECT_GT(draws(), 0);
    runner.AdvanceFrames(3);
    EXPECT_EQ(draws(), 0) << "the same picture three times";
    car->transform().position({1, 0, 0});
    runner.AdvanceFrames(1);
    EXPECT_GT(draws(), 0) << "the car moved";
    // The installed log refers to the local lines, so it is taken out before they go out of scope.
    RenderDevice::Install(nullptr);
}
