#pragma once
// The platform owns the loop: once per displayed frame it delivers the window's events, runs one
// Application::Frame with the real time since the last frame, and shows the picture the renderer drew. On the
// desktop the loop waits for the display's refresh (vsync). The web build has its own loop (WebPlatform),
// driven by the page's animation frames.

#ifndef __EMSCRIPTEN__

#include <functional>

class Application;
class Window;

class MainLoop {
public:
    // Until the window closes or the game quits. `afterFrame` runs after each frame is drawn, before it is
    // shown (screenshots, scripted runs). The application draws through its renderer (usually
    // Renderer::Render, set with Application::SetRenderer).
    static void Run(Application& app, Window& window, std::function<void()> afterFrame = {});
};

#endif
