/*
 * Opens a GLFW window with an OpenGL ES 3 context, makes that context the engine's render device
 * and turns window events into engine input. Open prepares GLFW and creates the handle; the
 * constructor then makes the context current, installs the device, hooks up the callbacks and
 * computes the first layout. Callbacks keep cursor_, pointerDown_ and pendingMove_ up to date and
 * queue input, and PollEvents sends the last drag position once they have run. UpdateLayout passes
 * the letterbox on to Screen and Renderer, so cursor conversion and drawing share one layout.
 */
#ifndef __EMSCRIPTEN__

#include "engine/platform/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/AppFocus.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace {

// Open refuses to run while this is above zero, and the destructor shuts GLFW down when it drops
// back to zero.
int openWindows = 0;

void ReportGlfwError(int code, const char* text) {
    Log::Warning("Window system: " + std::string(text ? text : "unknown error") + " (" + std::to_string(code) +
                 ")");
}

// Encodes one codepoint as one to four UTF-8 bytes. For example 0xE9 takes two: 0xC0 | 0x03 =
// 0xC3, then 0x80 | 0x29 = 0xA9. Surrogates and values from 0x110000 up give an empty string,
// which the character callback skips.
std::string Utf8(unsigned codepoint) {
    std::string s;
    if (codepoint < 0x80) {
        s += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        s += static_cast<char>(0xC0 | (codepoint >> 6));
        s += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        if (codepoint >= 0xD800 && codepoint < 0xE000) return {};  // a lone surrogate is not a character
        s += static_cast<char>(0xE0 | (codepoint >> 12));
        s += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x110000) {
        s += static_cast<char>(0xF0 | (codepoint >> 18));
        s += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
    return s;
}

// About 1000 units high in the design's shape, or 90 % of the monitor's work area when that is smaller.
Vector2Int DefaultSize(Vector2Int design) {
    int height = 1000;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        int x = 0, y = 0, w = 0, h = 0;
        glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
        // h is still 0 if the work area could not be read, and then the 1000 stands.
        if (h > 0) height = std::min(height, static_cast<int>(h * 0.9));
    }
    // The width follows the final height: a 750 x 1670 design at height 1000 gives 449. On a work
    // area 800 high the height is 720 and the width 323. design.y must not be zero.
    const int width = static_cast<int>(std::lround(height * static_cast<double>(design.x) / design.y));
    return {std::max(width, 1), std::max(height, 1)};
}

GLFWwindow* CreateContextWindow(const WindowSettings& s, Vector2Int size, int samples) {
    // GLFW keeps hints from one window creation to the next, so each attempt starts again from the
    // defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_VISIBLE, s.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, s.resizable ? GLFW_TRUE : GLFW_FALSE);
    return glfwCreateWindow(size.x, size.y, s.title.c_str(), nullptr, nullptr);
}

// Works only once the constructor has stored the user pointer; the callbacks that call it are
// installed after that.
Window* Owner(GLFWwindow* handle) { return static_cast<Window*>(glfwGetWindowUserPointer(handle)); }

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    // The window's context is the render device; a second one would take the device from under the first.
    if (openWindows > 0) {
        Log::Error("Window: a window is already open");
        return nullptr;
    }
    glfwSetErrorCallback(ReportGlfwError);
    if (!glfwInit()) {
        Log::Warning("Window: no display to open a window on");
        return nullptr;
    }
    // A requested size counts only when both sides are positive; with just one given, both come
    // from the default.
    const Vector2Int size = settings.width > 0 && settings.height > 0 ? Vector2Int(settings.width, settings.height)
                                                                      : DefaultSize(settings.designSize);
    GLFWwindow* handle = CreateContextWindow(settings, size, settings.samples);
    // Multisampling is a wish, not a requirement: if the first attempt fails, a second one asks
    // for no samples.
    if (!handle && settings.samples > 0) handle = CreateContextWindow(settings, size, 0);
    if (!handle) {
        Log::Warning("Window: no OpenGL ES 3 context can be made here");
        if (openWindows == 0) glfwTerminate();
        return nullptr;
    }
    // Counted before the constructor runs, to pair with the decrement in the destructor.
    ++openWindows;
    return std::unique_ptr<Window>(new Window(handle, settings));
}

Window::Window(GLFWwindow* handle, const WindowSettings& settings) : handle_(handle), settings_(settings) {
    // The swap interval applies to the current context, so this has to come first.
    glfwMakeContextCurrent(handle_);
    glfwSwapInterval(settings_.vsync ? 1 : 0);
    description_ = GlesRenderDevice::Describe();
    RenderDevice::Install(std::make_unique<GlesRenderDevice>());
    Log::Info("Window: " + description_);
    // Must be set before InstallCallbacks, because the callbacks find their Window through it.
    glfwSetWindowUserPointer(handle_, this);
    double x = 0, y = 0;
    // Gives a press that comes before any cursor event a real position instead of the corner.
    glfwGetCursorPos(handle_, &x, &y);
    cursor_ = Vector2(x, y);
    InstallCallbacks();
    UpdateLayout();
}

Window::~Window() {
    // The device's objects go while their context is still current.
    glfwMakeContextCurrent(handle_);
    RenderDevice::Install(nullptr);
    // Puts the renderer's output back to its defaults, so it does not keep this window's
    // framebuffer size and offsets.
    Renderer::SetOutput(RenderOutput{});
    glfwDestroyWindow(handle_);
    if (--openWindows == 0) glfwTerminate();
}

// GLFW takes plain function pointers, so the lambdas capture nothing and reach the object through
// Owner. The key and character callbacks need no window state and go straight to Input.
void Window::InstallCallbacks() {
    glfwSetFramebufferSizeCallback(handle_, [](GLFWwindow* w, int, int) { Owner(w)->UpdateLayout(); });
    glfwSetMouseButtonCallback(
        handle_, [](GLFWwindow* w, int button, int action, int) { Owner(w)->OnMouseButton(button, action); });
    glfwSetCursorPosCallback(handle_, [](GLFWwindow* w, double x, double y) { Owner(w)->OnCursor(x, y); });
    glfwSetScrollCallback(handle_, [](GLFWwindow* w, double x, double y) {
        Input::QueueScroll(Owner(w)->CursorOnScreen(), Vector2(static_cast<float>(x), static_cast<float>(y)));
    });
    glfwSetWindowFocusCallback(handle_,
                               [](GLFWwindow* w, int focused) { Owner(w)->OnFocus(focused == GLFW_TRUE); });
    glfwSetKeyCallback(handle_, [](GLFWwindow*, int key, int, int action, int) {
        // Key repeats are dropped, so a held key queues one press and later one release.
        if (key == GLFW_KEY_UNKNOWN || action == GLFW_REPEAT) return;
        Input::QueueKey(static_cast<Key>(key), action == GLFW_PRESS);
    });
    glfwSetCharCallback(handle_, [](GLFWwindow*, unsigned codepoint) {
        if (const std::string text = Utf8(codepoint); !text.empty()) Input::QueueText(text);
    });
}

bool Window::shouldClose() const { return glfwWindowShouldClose(handle_); }
void Window::RequestClose() { glfwSetWindowShouldClose(handle_, GLFW_TRUE); }

void Window::PollEvents() {
    glfwPollEvents();
    // Cursor events within one poll overwrite each other in pendingMove_, so three moves during a
    // drag reach Input as a single Move at the last position.
    FlushMove();
}

void Window::Present() { glfwSwapBuffers(handle_); }

void Window::Resize(int width, int height) {
    glfwSetWindowSize(handle_, std::max(width, 1), std::max(height, 1));
    // Brings the layout up to date at once; the framebuffer callback does the same again when a
    // size change is reported.
    UpdateLayout();
}

Vector2Int Window::windowSize() const {
    int w = 0, h = 0;
    glfwGetWindowSize(handle_, &w, &h);
    return {w, h};
}

Vector2Int Window::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(handle_, &w, &h);
    return {w, h};
}

void Window::UpdateLayout() {
    const Vector2Int framebuffer = framebufferSize();
    if (framebuffer.x <= 0 || framebuffer.y <= 0) return;  // minimised: keep the last layout
    letterbox_ = Letterbox::Fit(framebuffer, settings_.designSize);
    // The game's screen is the letterboxed area, not the whole framebuffer. Cameras take their
    // pixel size and aspect from it.
    Screen::SetSize(letterbox_.width, letterbox_.height);
    // Starts from the current output so that only the size and offset fields change.
    RenderOutput output = Renderer::output();
    output.framebufferWidth = framebuffer.x;
    output.framebufferHeight = framebuffer.y;
    output.x = letterbox_.x;
    output.y = letterbox_.y;
    Renderer::SetOutput(output);
}

Vector2 Window::CursorOnScreen() const {
    // The cursor is in window units, which can differ from framebuffer pixels on high-density
    // displays, so the conversion needs both sizes.
    return letterbox_.WindowToScreen(cursor_, windowSize(), framebufferSize());
}

void Window::FlushMove() {
    if (!pendingMove_) return;
    Input::QueuePointer({PointerPhase::Move, *pendingMove_, 0});
    pendingMove_.reset();
}

void Window::OnMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    const Vector2 p = CursorOnScreen();
    // pointerDown_ is set only by a press that was accepted, so the release of a press made on the
    // bars falls through both branches and queues nothing.
    if (action == GLFW_PRESS && !pointerDown_) {
        if (!letterbox_.Contains(p)) return;
        FlushMove();
        pointerDown_ = true;
        Input::QueuePointer({PointerPhase::Down, p, 0});
    } else if (action == GLFW_RELEASE && pointerDown_) {
        // The Up event carries the final position itself. A move left pending would be flushed at
        // the end of the poll, after the Up.
        pendingMove_.reset();
        pointerDown_ = false;
        Input::QueuePointer({PointerPhase::Up, p, 0});
    }
}

void Window::OnCursor(double x, double y) {
    // Stored even when no button is held, since the next press is placed here.
    cursor_ = Vector2(x, y);
    // Only drags matter: a touch screen has no hover, and the game is written for one.
    if (pointerDown_) pendingMove_ = CursorOnScreen();
}

void Window::OnFocus(bool focused) {
    AppFocus::Report(focused);
    // A press must not outlive the window's focus (the release would go to another window).
    if (focused || !pointerDown_) return;
    pendingMove_.reset();
    // With this cleared, a release event that still arrives later is ignored, so the press ends
    // with exactly one Up.
    pointerDown_ = false;
    Input::QueuePointer({PointerPhase::Up, CursorOnScreen(), 0});
}

#endif
