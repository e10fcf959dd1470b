#pragma once
// The desktop window: a resizable GLFW window with a GLES 3 context made through EGL, the same API the
// browser's WebGL 2 offers (the web build has no window of its own: WebPlatform makes the canvas's context).
// While it is open it is the render device (the null device returns when it closes) and it feeds the engine's
// input: the left mouse button is the pointer (pointer 0), keys pass through with their codes, typed text
// arrives as UTF-8. Pointer positions are pixels of the game screen, origin bottom-left; a press on the
// letterbox bars is ignored, while a drag that started on the screen keeps reporting wherever the mouse goes.
//
//   auto window = Window::Open();            // null (logged) without a display or GLES 3
//   MainLoop::Run(app, *window);

#ifndef __EMSCRIPTEN__

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Letterbox.h"

struct GLFWwindow;

struct WindowSettings {
    std::string title = "挪车出库";
    // Window size in window units; 0 picks about 1000 high in the design's shape, less on a small monitor.
    int width = 0;
    int height = 0;
    Vector2Int designSize{750, 1670};
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    int samples = 4;  // multisampling for smooth edges; dropped if the context cannot have it
};

class Window {
public:
    // One window at a time; null (logged) while another is open.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool shouldClose() const;
    void RequestClose();
    // Delivers the window system's events to Input and follows size changes.
    void PollEvents();
    // Shows the frame that was drawn (waits for the display's refresh when vsync is on).
    void Present();
    void Resize(int width, int height);

    Vector2Int windowSize() const;
    Vector2Int framebufferSize() const;
    const Letterbox& letterbox() const { return letterbox_; }
    // The context's description, for the log.
    const std::string& deviceDescription() const { return description_; }

private:
    Window(GLFWwindow* handle, const WindowSettings& settings);
    void InstallCallbacks();
    void UpdateLayout();
    void OnMouseButton(int button, int action);
    void OnCursor(double x, double y);
    void OnFocus(bool focused);
    Vector2 CursorOnScreen() const;
    void FlushMove();

    GLFWwindow* handle_;
    WindowSettings settings_;
    Letterbox letterbox_;
    std::string description_;
    // The cursor where the events handled so far left it, in window units. A press or release is placed there,
    // not where the pointer is by now: a quick drag delivered in one poll would otherwise press at its end.
    Vector2 cursor_{0.0f};
    bool pointerDown_ = false;
    std::optional<Vector2> pendingMove_;
};

#endif
