#pragma once
// A hidden 750 x 1670 window with a GLES 3 context for the benchmarks that submit to a real device (vsync off,
// so a frame's rate is the machine's). Without a display the benchmark is skipped with the reason.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/Window.h"

inline std::unique_ptr<Window> OpenBenchWindow(benchmark::State& state) {
    WindowSettings settings;
    settings.width = 750;
    settings.height = 1670;
    settings.visible = false;
    settings.vsync = false;
    auto window = Window::Open(settings);
    if (!window) state.SkipWithError("no display or no GLES 3 context (run under xvfb-run)");
    return window;
}
