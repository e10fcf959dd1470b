// The renderer on the largest shipped level, in the game pose (the level playable, every car parked) and in
// the menu pose (the camera pulled back over the same lot), on a 750 x 1670 screen:
//   BM_LevelFrameBuild   CPU time of one Renderer::Render on the null device: culling, batching, instance data,
//                        shadow fitting.
//   BM_LevelFrameSubmit  the same frame through the GLES 3 device: building plus issuing every GL call (the
//                        rasteriser's work is left outside the timing). Needs a display:
//                          xvfb-run -s "-screen 0 1280x1800x24" build/release/bench/bench_level_render
//   BM_LevelSteadyFrame  a whole frame of the game (simulation, UI, render build on the null device) with the
//                        level waiting for the player's first move; counts the heap allocations a frame makes.
// Counters: triangles and draw calls of the frame in all passes (of which shadow), visible renderers, the
// vertex memory of every mesh in use (vertex and index bytes), and the process's peak resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_set>

#include "BenchWindow.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"
#include "level/LevelDatabase.h"
#include "platform/ScriptedHost.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"
#include "scenes/GameScene.h"

// Every allocation of the process goes through here, so a benchmark can count what a frame allocates.
std::atomic<long long> allocations{0};

// GCC 12 sees these replacements inlined and takes their malloc and free for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1670;
enum Pose { kGamePose = 0, kMenuPose = 1 };

double VertexBytesInUse() {
    std::unordered_set<const Mesh*> meshes;
    double bytes = 0;
    for (const MeshRenderer* renderer : MeshRenderer::active()) {
        for (const Mesh* mesh :
             {renderer->mesh().get(), renderer->mesh() ? renderer->mesh()->lowDetail() : nullptr}) {
            if (!mesh || !meshes.insert(mesh).second) continue;
            bytes += static_cast<double>(mesh->data().positions.size()) * sizeof(MeshVertex) +
                     static_cast<double>(mesh->indexCount()) * 4.0;
        }
    }
    return bytes;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The game scene with the largest challenge level started and playable, the camera in the asked pose.
struct LargestLevel {
    explicit LargestLevel(Pose pose) {
        Log::SetConsoleEnabled(false);
        GameSceneOptions options;
        options.host = std::make_shared<ScriptedHost>(true);
        built = GameScene::Build(options);
        runner.AdvanceSeconds(3.0f);
        const int last = GameController::LevelDatabase().ChallengeLevelsCount() - 1;
        GameController::Unlock_ChallengeLevelId(last);
        GameController::StartGame_ChallengeType(last);
        playable = runner.AdvanceUntil(
            [] {
                return LevelController::CurrentLevel && UITouchHandler::Enabled &&
                       !LevelObjectsSpawner::movables.empty();
            },
            60 * 20);
        runner.AdvanceSeconds(2.0f);
        if (pose == kMenuPose && LevelController::CurrentLevel && CameraController::instance) {
            CameraController::instance->ChangeAngleToMenuPosition(*LevelController::CurrentLevel);
            runner.AdvanceSeconds(2.0f);
        }
        cars = static_cast<int>(LevelObjectsSpawner::movables.size());
    }
    ~LargestLevel() { Log::SetConsoleEnabled(true); }

    bool ready(benchmark::State& state) const {
        if (!built || !playable) state.SkipWithError("the largest level did not become playable");
        return built && playable;
    }

    HeadlessRunner runner{1, kWidth, kHeight};
    bool built = false;
    bool playable = false;
    int cars = 0;
};

void Report(benchmark::State& state, const LargestLevel& level) {
    const RenderStats& s = Renderer::stats();
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draws"] = s.shadowDrawCalls;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["cars"] = level.cars;
    state.counters["vertex_MB"] = VertexBytesInUse() / (1024.0 * 1024.0);
    state.counters["peak_RSS_MB"] = PeakResidentMegabytes();
}

void BM_LevelFrameBuild(benchmark::State& state) {
    LargestLevel level(static_cast<Pose>(state.range(0)));
    if (!level.ready(state)) return;
    for (auto _ : state) Renderer::Render();
    Report(state, level);
}
BENCHMARK(BM_LevelFrameBuild)->ArgName("menu")->Arg(kGamePose)->Arg(kMenuPose)->Unit(benchmark::kMicrosecond);

void BM_LevelSteadyFrame(benchmark::State& state) {
    LargestLevel level(kGamePose);
    if (!level.ready(state)) return;
    level.runner.app().SetRenderer([] { Renderer::Render(); });
    level.runner.AdvanceFrames(10);
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        level.runner.AdvanceFrames(1);
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
    Report(state, level);
}
BENCHMARK(BM_LevelSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameSubmit(benchmark::State& state) {
    LargestLevel level(static_cast<Pose>(state.range(0)));
    if (!level.ready(state)) return;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    Renderer::Render();  // uploads every mesh and texture before the timing
    for (auto _ : state) {
        Renderer::Render();
        state.PauseTiming();
        window->Present();
        state.ResumeTiming();
    }
    Report(state, level);
}
BENCHMARK(BM_LevelFrameSubmit)->ArgName("menu")->Arg(kGamePose)->Arg(kMenuPose)->Unit(benchmark::kMicrosecond);

}  // namespace
