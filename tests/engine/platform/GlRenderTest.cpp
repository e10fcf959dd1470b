// Draws known scenes through the real GLES 3 device in a hidden window (a virtual display is started when
// there is none) and looks at the pixels. Skipped, with the reason, only where no GL context can be made at
// all, and failed there in CI.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "TestDisplay.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteBatch.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

GameObject* AddRenderer(const char* name, MeshData mesh, Color color, Vector3 position) {
    GameObject* object = GameObject::Create(name);
    object->transform().position(position);
    auto material = Material::Create("Lit", name);
    material->color(color);
    object->AddComponent<MeshRenderer>(Mesh::Create(std::move(mesh), name), material);
    return object;
}

bool IsRed(Color c) { return c.x > 0.45f && c.y < 0.25f && c.z < 0.25f; }
bool IsBlue(Color c) { return c.z > 0.45f && c.x < 0.25f && c.y < 0.35f; }
float Brightness(Color c) { return (c.x + c.y + c.z) / 3.0f; }

// Mean x of the pixels that pass the test, or -1 when none does.
template <typename Test>
float MeanX(const ScreenCapture& image, Test test, int& count) {
    double sum = 0;
    count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test(image.At(x, y))) {
                sum += x;
                ++count;
            }
    return count ? static_cast<float>(sum / count) : -1.0f;
}

class GlRender : public testing::Test {
protected:
    void SetUp() override {
        Renderer::SetOutput(RenderOutput{});
        RenderSettings::Reset();
        BuildScene();
        // A frame on the null device first: the meshes must upload again once the real device is there.
        Renderer::Render();

        std::string why;
        if (!TestDisplay::Ensure(why)) SKIP_OR_FAIL_IN_CI("No display for a GL context: " + why);
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.designSize = {kWidth, kHeight};
        settings.visible = false;
        settings.vsync = false;
        TestDisplay::MarkDriverLoaded();
        window_ = Window::Open(settings);
        if (!window_) SKIP_OR_FAIL_IN_CI("No OpenGL ES 3 context can be created on this machine");
    }

    void TearDown() override {
        window_.reset();
        Renderer::SetOutput(RenderOutput{});
    }

    // A grey floor, a red box on the right (+x) and a blue one on the left, seen from the front and above,
    // lit by a sun low in the -x sky so the red box throws its shadow toward +x.
    void BuildScene() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag("MainCamera");
        camera->transform().position({0, 3, -10});
        camera->transform().eulerAngles({15, 0, 0});
        camera->AddComponent<Camera>()->fieldOfView(40);

        GameObject* sun = GameObject::Create("Sun");
        sun->transform().eulerAngles({40, 90, 0});
        sun->AddComponent<Light>()->shadowStrength(1.0f);

        AddRenderer("Floor", Primitives::Plane({30, 30}), Color(0.8f, 0.8f, 0.8f, 1), {0, 0, 0});
        AddRenderer("Red", Primitives::Box({1, 1, 1}), Color(1, 0, 0, 1), {2.5f, 0.5f, 0});
        AddRenderer("Blue", Primitives::Box({1, 1, 1}), Color(0, 0, 1, 1), {-2.5f, 0.5f, 0});
    }

    ScreenCapture Draw() {
        Renderer::Render();
        ScreenCapture image;
        EXPECT_TRUE(Screenshot::ReadScreen(image));
        return image;
    }

    HeadlessRunner runner_{1, kWidth, kHeight};
    std::unique_ptr<Window> window_;
};

TEST_F(GlRender, KnownSceneIsDrawnUnmirroredWithFrontFacesAndShadows) {
    const ScreenCapture image = Draw();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Not blank: the sky at the top, the floor at the bottom, and the two boxes.
    const Color sky = image.At(kWidth / 2, kHeight - 2);
    const Color floor = image.At(kWidth / 2, 2);
    EXPECT_GT(glm::length(Vector3(sky) - Vector3(floor)), 0.1f) << "sky and floor look the same";
    // The floor faces up: with the winding mirrored it would be culled and show the sky colour.
    EXPECT_NEAR(floor.x, floor.z, 0.1f) << "the floor is not grey";

    int red = 0, blue = 0;
    const float redX = MeanX(image, IsRed, red);
    const float blueX = MeanX(image, IsBlue, blue);
    EXPECT_GT(red, 200);
    EXPECT_GT(blue, 200);
    EXPECT_GT(redX, kWidth / 2.0f) << "the object at +x must appear on the right half";
    EXPECT_LT(blueX, kWidth / 2.0f);

    // The red box's shadow lies on the floor beside it, toward +x; the floor in front of the boxes is lit.
    Camera* camera = Camera::main();
    const Vector3 inShadow = camera->WorldToScreenPoint({3.5f, 0, 0});
    const Vector3 inLight = camera->WorldToScreenPoint({0, 0, -3});
    const float shadowed = Brightness(image.At(static_cast<int>(inShadow.x), static_cast<int>(inShadow.y)));
    const float lit = Brightness(image.At(static_cast<int>(inLight.x), static_cast<int>(inLight.y)));
    EXPECT_LT(shadowed, lit * 0.8f) << "no shadow beside the red box";
}

TEST_F(GlRender, TransparentObjectsBlendOverWhatIsBehind) {
    GameObject* glass = AddRenderer("Glass", Primitives::Box({8, 4, 0.1f}), Color(0, 1, 0, 0.5f), {0, 1, -3});
    glass->GetComponent<MeshRenderer>()->material()->transparent(true);
    const ScreenCapture image = Draw();
    const Vector3 p = Camera::main()->WorldToScreenPoint({2.5f, 0.5f, 0});  // the red box, behind the glass
    const Color c = image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(c.x, 0.2f) << "the red box must show through";
    EXPECT_GT(c.y, 0.2f) << "the green glass must tint it";
}

TEST_F(GlRender, ScreenSpriteCoversItsRectangleAndHonoursItsClip) {
    SpriteBatch& sprites = Renderer::sprites();
    sprites.PushClipRect({0, 0}, {60, 240});
    sprites.DrawRect(nullptr, {20, 20}, {100, 100}, {0, 0}, {1, 1}, Color(1, 1, 0, 1));
    sprites.PopClipRect();
    const ScreenCapture image = Draw();
    const Color inside = image.At(40, 60);
    EXPECT_GT(inside.x, 0.9f);
    EXPECT_GT(inside.y, 0.9f);
    EXPECT_LT(inside.z, 0.1f);
    EXPECT_FALSE(image.At(80, 60).x > 0.9f && image.At(80, 60).z < 0.1f) << "the clip rectangle was ignored";
}

TEST_F(GlRender, OnlyOneWindowHoldsTheDevice) {
    LogCapture log;
    WindowSettings settings;
    settings.visible = false;
    EXPECT_EQ(Window::Open(settings), nullptr);
    EXPECT_TRUE(log.ContainsFragment("already open"));
    EXPECT_TRUE(RenderDevice::current().hasGpu());
    window_.reset();
    EXPECT_FALSE(RenderDevice::current().hasGpu()) << "the null device returns when the window closes";
}

// What each device reports of the objects it holds, the GPU one and the headless one alike.
TEST_F(GlRender, EachDeviceCountsTheObjectsAndBytesItHolds) {
    NullRenderDevice headless;
    for (RenderDevice* device : {&RenderDevice::current(), static_cast<RenderDevice*>(&headless)}) {
        SCOPED_TRACE(device->hasGpu() ? "GLES 3 device" : "null device");
        const DeviceObjectCounts before = device->objectCounts();
        const std::vector<std::uint8_t> bytes(4096, 0x7f);
        const BufferHandle buffer = device->CreateBuffer(BufferKind::Vertex, bytes.data(), 1000, true);
        const TextureHandle texture = device->CreateTexture({8, 4}, bytes.data());
        DeviceObjectCounts now = device->objectCounts();
        EXPECT_EQ(now.buffers, before.buffers + 1);
        EXPECT_EQ(now.bufferBytes, before.bufferBytes + 1000);
        EXPECT_EQ(now.textures, before.textures + 1);
        EXPECT_EQ(now.textureBytes, before.textureBytes + 8 * 4 * 4);
        device->UpdateBuffer(buffer, BufferKind::Vertex, bytes.data(), 4096);
        device->UpdateTexture(texture, {16, 16}, bytes.data());
        now = device->objectCounts();
        EXPECT_EQ(now.bufferBytes, before.bufferBytes + 4096);
        EXPECT_EQ(now.textureBytes, before.textureBytes + 16 * 16 * 4);
        device->DestroyBuffer(buffer);
        device->DestroyTexture(texture);
        device->DestroyBuffer(buffer);  // a second time: a stale handle changes nothing
        EXPECT_EQ(device->objectCounts(), before);
    }
}

TEST_F(GlRender, ScreenshotFileIsWritten) {
    const auto path =
        std::filesystem::temp_directory_path() / ("lotescape-shot-" + std::to_string(getpid()) + ".png");
    Renderer::Render();
    LogCapture log;
    ASSERT_TRUE(Screenshot::CaptureNow(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

}  // namespace
