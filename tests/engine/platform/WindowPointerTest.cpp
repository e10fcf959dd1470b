// The desktop window's pointer under real X input: mouse events made by the X server's test extension reach
// the window as a mouse would send them, and the window must place each press and release where the events
// put them, however many of them one poll delivers. A quick flick (press, move, release between two frames)
// once pressed where it ended, so a short drag on a car had no length and was lost.

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestDisplay.h"
#include "engine/core/Input.h"
#include "engine/platform/Window.h"
#include "support/TestEnvironment.h"

namespace {

// The pointer of the display in DISPLAY, moved and pressed through the X test extension (loaded at run time,
// so the build needs no X headers beyond the window library's).
class FakeMouse {
public:
    FakeMouse() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<OpenDisplayFn>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<CloseDisplayFn>(dlsym(x11_, "XCloseDisplay"));
        sync_ = reinterpret_cast<SyncFn>(dlsym(x11_, "XSync"));
        motion_ = reinterpret_cast<MotionFn>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<ButtonFn>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (open_ && close_ && sync_ && motion_ && button_) display_ = open_(nullptr);
    }
    ~FakeMouse() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    FakeMouse(const FakeMouse&) = delete;
    FakeMouse& operator=(const FakeMouse&) = delete;

    explicit operator bool() const { return display_ != nullptr; }

    // Root-window pixels, y down.
    void MoveTo(int x, int y) { motion_(display_, -1, x, y, 0); }
    void Press() { button_(display_, 1, 1, 0); }
    void Release() { button_(display_, 1, 0, 0); }
    // Waits until the server has handled everything sent so far.
    void Sync() { sync_(display_, 0); }

private:
    using OpenDisplayFn = void* (*)(const char*);
    using CloseDisplayFn = int (*)(void*);
    using SyncFn = int (*)(void*, int);
    using MotionFn = int (*)(void*, int, int, int, unsigned long);
    using ButtonFn = int (*)(void*, unsigned, int, unsigned long);

    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    OpenDisplayFn open_ = nullptr;
    CloseDisplayFn close_ = nullptr;
    SyncFn sync_ = nullptr;
    MotionFn motion_ = nullptr;
    ButtonFn button_ = nullptr;
    void* display_ = nullptr;
};

constexpr int kWidth = 300;
constexpr int kHeight = 600;

// Polls the window until the queued pointer events include a release (or a second has passed); the frame's
// events.
std::vector<PointerEvent> PollUntilRelease(Window& window) {
    std::vector<PointerEvent> events;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
        window.PollEvents();
        Input::BeginFrame();
        events.insert(events.end(), Input::pointerEvents().begin(), Input::pointerEvents().end());
        if (!events.empty() && events.back().phase == PointerPhase::Up) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return events;
}

}  // namespace

TEST(WindowPointer, AFlickDeliveredInOnePollPressesWhereItStartedAndReleasesWhereItEnded) {
    std::string why;
    if (!TestDisplay::Ensure(why)) SKIP_OR_FAIL_IN_CI("No display for a window: " + why);
    FakeMouse mouse;
    if (!mouse) SKIP_OR_FAIL_IN_CI("The display has no X test extension (libXtst) to move its pointer");
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.designSize = {kWidth, kHeight};
    settings.resizable = false;
    settings.vsync = false;
    TestDisplay::MarkDriverLoaded();
    std::unique_ptr<Window> window = Window::Open(settings);
    if (!window) SKIP_OR_FAIL_IN_CI("No OpenGL ES 3 context can be created on this machine");
    int left = 0, top = 0;
    glfwGetWindowPos(glfwGetCurrentContext(), &left, &top);
    Input::Reset();

    struct Case {
        int steps;  // moves between press and release
        int dy;     // pixels down the window (a negative value drags up)
    };
    for (const Case c : {Case{1, -58}, Case{6, -58}, Case{3, 70}}) {
        const int x = 150, y = 400;
        mouse.MoveTo(left + x, top + y);
        mouse.Sync();
        window->PollEvents();
        Input::BeginFrame();
        // All of it before the window's next poll.
        mouse.Press();
        for (int i = 1; i <= c.steps; ++i) mouse.MoveTo(left + x, top + y + c.dy * i / c.steps);
        mouse.Release();
        mouse.Sync();
        const std::vector<PointerEvent> events = PollUntilRelease(*window);
        ASSERT_GE(events.size(), 2u) << c.steps << " moves";
        const PointerEvent& down = events.front();
        const PointerEvent& up = events.back();
        EXPECT_EQ(down.phase, PointerPhase::Down);
        EXPECT_FLOAT_EQ(down.position.x, x);
        EXPECT_FLOAT_EQ(down.position.y, kHeight - y) << c.steps << " moves: pressed where the flick ended";
        EXPECT_EQ(up.phase, PointerPhase::Up);
        EXPECT_FLOAT_EQ(up.position.x, x);
        EXPECT_FLOAT_EQ(up.position.y, kHeight - y - c.dy) << c.steps << " moves";
    }
}
