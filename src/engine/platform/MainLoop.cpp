/*
 * Runs the frame loop in builds without Emscripten, blocking in Run until the window closes or the
 * application asks to quit.
 */
#ifndef __EMSCRIPTEN__

#include "engine/platform/MainLoop.h"

#include <chrono>

#include "engine/app/Application.h"
#include "engine/platform/Window.h"

namespace {

struct LoopState {
    Application* app;
    Window* window;
    std::function<void()> afterFrame;
    std::chrono::steady_clock::time_point last;
};

// One displayed frame; false once the loop should end.
bool Step(LoopState& s) {
    // Checked before polling, so a close request that arrives during a frame lets that frame
    // finish.
    if (s.window->shouldClose() || Application::quitRequested()) return false;
    s.window->PollEvents();
    const auto now = std::chrono::steady_clock::now();
    // Measured between successive polls on a clock that never runs backwards, and passed on
    // unclamped after a long stall.
    const float dt = std::chrono::duration<float>(now - s.last).count();
    s.last = now;
    s.app->Frame(dt);
    if (s.afterFrame) s.afterFrame();
    s.window->Present();
    return true;
}

}  // namespace

void MainLoop::Run(Application& app, Window& window, std::function<void()> afterFrame) {
    LoopState state{&app, &window, std::move(afterFrame), std::chrono::steady_clock::now()};
    while (Step(state)) {
    }
}

#endif
