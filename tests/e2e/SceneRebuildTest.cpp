// The game scene built, opened to its home screen, drawn and torn down twenty times, each time on a render
// device of its own, as each window a process opens brings one: every build holds the same GPU objects and
// bytes on its device, every teardown gives back all but what the shared meshes and textures keep (the same
// each time), and the heap in use stays where it was. A buffer that doubled with every new device once made
// the driver's memory grow without end over a benchmark's repetitions.

#include <malloc.h>

#include <memory>
#include <vector>

#include "E2eScene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "flow/CameraController.h"

namespace {

constexpr int kBuilds = 20;

struct Build {
    DeviceObjectCounts held;  // while the scene is up
    DeviceObjectCounts left;  // once it is gone
    std::size_t heapBytes = 0;
};

Build BuildDrawAndTearDown() {
    Build build;
    RenderDevice::Install(std::make_unique<NullRenderDevice>());
    {
        e2e::GameSceneRun game(e2e::ShippedContent());
        EXPECT_TRUE(game.built);
        // Past the loading screen and the opening zoom, so the home screen and its start panel are up.
        game.runner.AdvanceSeconds(1.5f + CameraController::kZoomWait + CameraController::kZoomDuration);
        game.runner.app().SetRenderer([] { Renderer::Render(); });
        game.runner.AdvanceFrames(3);
        build.held = RenderDevice::current().objectCounts();
    }
    build.left = RenderDevice::current().objectCounts();
    const struct mallinfo2 heap = mallinfo2();
    build.heapBytes = heap.uordblks + heap.hblkhd;
    return build;
}

void ExpectSame(const DeviceObjectCounts& a, const DeviceObjectCounts& b, int build, const char* when) {
    EXPECT_EQ(a.buffers, b.buffers) << "build " << build << ", " << when;
    EXPECT_EQ(a.bufferBytes, b.bufferBytes) << "build " << build << ", " << when;
    EXPECT_EQ(a.textures, b.textures) << "build " << build << ", " << when;
    EXPECT_EQ(a.textureBytes, b.textureBytes) << "build " << build << ", " << when;
    EXPECT_EQ(a.programs, b.programs) << "build " << build << ", " << when;
    EXPECT_EQ(a.shadowMaps, b.shadowMaps) << "build " << build << ", " << when;
}

}  // namespace

TEST(SceneRebuild, TwentyBuildsOnFreshDevicesHoldAndLeaveTheSameGpuObjectsAndHeap) {
    std::vector<Build> builds;
    for (int i = 0; i < kBuilds; ++i) {
        builds.push_back(BuildDrawAndTearDown());
        const Build& first = builds.front();
        ExpectSame(builds.back().held, first.held, i, "with the scene up");
        ExpectSame(builds.back().left, first.left, i, "after the teardown");
        // A doubling buffer would ask for gigabytes a few builds later.
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(builds.front().held.buffers, builds.front().left.buffers);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps freed blocks aside, so only the plain build can compare heaps. The first
    // builds fill the caches that last; from the fifth on nothing may pile up.
    EXPECT_LT(builds.back().heapBytes, builds[4].heapBytes + builds[4].heapBytes / 20)
        << "the heap in use grew from " << builds[4].heapBytes << " to " << builds.back().heapBytes << " bytes";
#endif
}
