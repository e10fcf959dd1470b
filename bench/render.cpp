// The renderer on the showcase with 400 cars in view on a 750 x 1670 screen:
//   BM_ShowcaseFrameBuild   CPU time of one Renderer::Render on the null device: culling, batching, instance
//                           data, shadow fitting; no GPU at all.
//   BM_ShowcaseFrameSubmit  the same frame through the GLES 3 device: building plus issuing every GL call.
//   BM_ShowcaseFramePresent a whole displayed frame, swap included (vsync off), so its rate is the frames per
//                           second the machine's rasteriser reaches (Mesa's software one under Xvfb); also
//                           for the showcase as it is shown (argument 0: the display set of 15 cars and the
//                           UI).
// Counters: draw calls per frame (all passes), of which shadow and sprite, visible renderers, triangles, and
// the core count beside the frame rate. The GLES benchmarks need a display: run under
//   xvfb-run -s "-screen 0 1280x1800x24" build/release/bench/bench_render
// and are skipped without one.

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "BenchWindow.h"
#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "scenes/Showcase.h"

namespace {

constexpr int kCars = 400;
constexpr int kWidth = 750;
constexpr int kHeight = 1670;

void Report(benchmark::State& state) {
    const RenderStats& s = Renderer::stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draws"] = s.shadowDrawCalls;
    state.counters["sprite_draws"] = s.spriteDrawCalls;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}

struct Scene {
    explicit Scene(int cars = kCars) {
        Log::SetConsoleEnabled(false);
        Screen::SetSize(kWidth, kHeight);
        ShowcaseOptions options;
        options.carCount = cars;
        Showcase::Build(options);
        app.Frame(1.0f / 60.0f);  // starts every component
    }
    ~Scene() { Log::SetConsoleEnabled(true); }

    Application app;
};

void BM_ShowcaseFrameBuild(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) Renderer::Render();
    Report(state);
}
BENCHMARK(BM_ShowcaseFrameBuild)->Unit(benchmark::kMillisecond);

void BM_ShowcaseFrameSubmit(benchmark::State& state) {
    Scene scene;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    for (auto _ : state) {
        Renderer::Render();
        state.PauseTiming();
        window->Present();  // lets the rasteriser finish outside the measured part
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_ShowcaseFrameSubmit)->Unit(benchmark::kMillisecond);

void BM_ShowcaseFramePresent(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto window = OpenBenchWindow(state);
    if (!window) return;
    for (auto _ : state) {
        Renderer::Render();
        window->Present();
    }
    Report(state);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_ShowcaseFramePresent)->Arg(kCars)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
