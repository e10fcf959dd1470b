#ifdef __EMSCRIPTEN__

#include "engine/platform/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/AppFocus.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/FrameRecordingDevice.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace {

struct CanvasBox {
    double left = 0, top = 0, width = 1, height = 1;  // CSS pixels, viewport coordinates
    int framebufferWidth = 0, framebufferHeight = 0;
};

struct PageState {
    std::string canvas;
    Vector2Int designSize{750, 1670};
    Letterbox letterbox;
    CanvasBox box;
    WebPlatform::FrameFunction frame;
    std::vector<WebPlatform::StartStep> start;  // the steps before the first frame, then those after it
    std::size_t firstFrameAt = 0;               // where the steps after the first frame begin
    std::size_t startDone = 0;
    std::string startTimes;   // "name ms, ..." of the steps run so far; a step done in parts, "name ms+ms..."
    bool stepGoesOn = false;  // the step at startDone has more parts to run
    double lastFrameMs = 0;
    bool firstFrameShown = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool contextLost = false;
    bool mouseHeld = false;
    std::optional<long> finger;  // identifier of the touch that is pointer 0
    std::optional<Vector2> pendingMove;
    Vector2 lastPosition{0, 0};  // game-screen pixels of the last pointer event
    std::set<Key> heldKeys;
};

PageState page;

// clang-format off
EM_JS(int, le_web_canvas_box, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    const r = canvas.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
    HEAPF64[(out >> 3) + 4] = window.devicePixelRatio || 1;
    return 1;
});

// How far the start has come, for the page's loading bar.
EM_JS(void, le_web_start_progress, (int done, int total), {
    if (Module["onStartProgress"]) Module["onStartProgress"](done, total);
});

EM_JS(void, le_web_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// The page shows the player why nothing will run (the reason is a word the page knows, e.g. "webgl").
EM_JS(void, le_web_cannot_run, (const char* reason), {
    if (Module["onCannotRun"]) Module["onCannotRun"](UTF8ToString(reason));
});
// clang-format on

// The page shows what a frame drew when the animation frame returns, and keeps showing it while nothing is
// drawn: frames equal to the one on screen are dropped (FrameRecordingDevice, at the end of each render).
void InstallDevice() {
    RenderDevice::Install(std::make_unique<FrameRecordingDevice>(std::make_unique<GlesRenderDevice>()));
}

FrameRecordingDevice* Recorder() { return dynamic_cast<FrameRecordingDevice*>(&RenderDevice::current()); }

// Reads the canvas's box; when its size in device pixels changed, resizes the drawing buffer and fits the
// game screen into it again (Screen and the renderer's output follow).
void FitCanvas() {
    double m[5];
    if (!le_web_canvas_box(page.canvas.c_str(), m)) return;
    CanvasBox& b = page.box;
    b.left = m[0];
    b.top = m[1];
    b.width = m[2] > 0 ? m[2] : 1;
    b.height = m[3] > 0 ? m[3] : 1;
    const int width = std::max(1, static_cast<int>(std::lround(b.width * m[4])));
    const int height = std::max(1, static_cast<int>(std::lround(b.height * m[4])));
    if (width == b.framebufferWidth && height == b.framebufferHeight) return;
    b.framebufferWidth = width;
    b.framebufferHeight = height;
    // Setting a size, even the same one, makes the browser set up the drawing buffer again; the page sized it
    // before the game started.
    int elementWidth = 0, elementHeight = 0;
    emscripten_get_canvas_element_size(page.canvas.c_str(), &elementWidth, &elementHeight);
    if (width != elementWidth || height != elementHeight)
        emscripten_set_canvas_element_size(page.canvas.c_str(), width, height);
    // A resized drawing buffer is a cleared one.
    if (FrameRecordingDevice* recorder = Recorder()) recorder->DrawNextFrame();

    page.letterbox = Letterbox::Fit({width, height}, page.designSize);
    Screen::SetSize(page.letterbox.width, page.letterbox.height);
    RenderOutput output = Renderer::output();
    output.framebufferWidth = width;
    output.framebufferHeight = height;
    output.x = page.letterbox.x;
    output.y = page.letterbox.y;
    Renderer::SetOutput(output);
}

// Client coordinates (CSS pixels, viewport, y down) to game-screen pixels (y up).
Vector2 ToScreen(double clientX, double clientY) {
    const CanvasBox& b = page.box;
    const double sx = b.framebufferWidth / b.width, sy = b.framebufferHeight / b.height;
    const Letterbox& box = page.letterbox;
    return {static_cast<float>((clientX - b.left) * sx - box.x),
            static_cast<float>(b.framebufferHeight - (clientY - b.top) * sy - box.y)};
}

void FlushMove() {
    if (!page.pendingMove) return;
    Input::QueuePointer({PointerPhase::Move, *page.pendingMove, 0});
    page.pendingMove.reset();
}

// A press on the bars around the game screen is not a press.
bool PointerDown(Vector2 p) {
    if (!page.letterbox.Contains(p)) return false;
    FlushMove();
    page.lastPosition = p;
    Input::QueuePointer({PointerPhase::Down, p, 0});
    return true;
}

void PointerMove(Vector2 p) {
    page.lastPosition = p;
    page.pendingMove = p;
}

void PointerUp(Vector2 p) {
    page.pendingMove.reset();
    page.lastPosition = p;
    Input::QueuePointer({PointerPhase::Up, p, 0});
}

// ---- mouse ----

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vector2 p = ToScreen(e->clientX, e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (!page.mouseHeld && !page.finger) page.mouseHeld = PointerDown(p);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (page.mouseHeld) PointerMove(p);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!page.mouseHeld) return EM_FALSE;
            page.mouseHeld = false;
            PointerUp(p);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

// The wheel in notches: a line-mode notch is about three lines, a pixel-mode one about a hundred pixels.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    const double perNotch = e->deltaMode == DOM_DELTA_LINE ? 3.0 : e->deltaMode == DOM_DELTA_PAGE ? 1.0 : 100.0;
    Input::QueueScroll(
        ToScreen(e->mouse.clientX, e->mouse.clientY),
        Vector2(static_cast<float>(-e->deltaX / perNotch), static_cast<float>(-e->deltaY / perNotch)));
    return EM_TRUE;
}

// ---- touch ----

const EmscriptenTouchPoint* ChangedTouch(const EmscriptenTouchEvent* e, std::optional<long> identifier) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged && (!identifier || t.identifier == *identifier)) return &t;
    }
    return nullptr;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (page.finger || page.mouseHeld) return EM_TRUE;
        if (const EmscriptenTouchPoint* t = ChangedTouch(e, std::nullopt))
            if (PointerDown(ToScreen(t->clientX, t->clientY))) page.finger = t->identifier;
        return EM_TRUE;
    }
    if (!page.finger) return EM_TRUE;
    const EmscriptenTouchPoint* t = ChangedTouch(e, page.finger);
    if (!t) return EM_TRUE;
    const Vector2 p = ToScreen(t->clientX, t->clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        PointerMove(p);
    } else {  // end or cancel
        page.finger.reset();
        PointerUp(p);
    }
    return EM_TRUE;
}

// ---- keys ----

// The key's position on the keyboard (the event's `code`), as the desktop's key codes.
std::optional<Key> KeyFromCode(std::string_view code) {
    const auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(Key::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(Key::Num0, code[5] - '0');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const int n = std::atoi(std::string(code.substr(1)).c_str());
        if (n >= 1 && n <= 12) return offset(Key::F1, n - 1);
    }
    static constexpr std::pair<std::string_view, Key> named[] = {
        {"Space", Key::Space},       {"Escape", Key::Escape},  {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter}, {"Tab", Key::Tab},        {"Backspace", Key::Backspace},
        {"ArrowRight", Key::Right},  {"ArrowLeft", Key::Left}, {"ArrowDown", Key::Down},
        {"ArrowUp", Key::Up},
    };
    for (const auto& [name, key] : named)
        if (code == name) return key;
    return std::nullopt;
}

// Keys that would scroll the page or move the focus away from the game.
bool ClaimsKey(Key key) {
    return key == Key::Space || key == Key::Tab || key == Key::Backspace || key == Key::Up || key == Key::Down ||
           key == Key::Left || key == Key::Right;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // The event's `key` is the typed character when it is one (UTF-8, a few bytes); named keys ("Enter") are
    // longer words of ASCII letters.
    const std::size_t keyLength = std::strlen(e->key);
    const bool typesCharacter = keyLength == 1 || (keyLength > 1 && static_cast<unsigned char>(e->key[0]) >= 0x80);
    if (down && typesCharacter && !e->ctrlKey && !e->metaKey && !e->altKey) Input::QueueText(e->key);
    const std::optional<Key> key = KeyFromCode(e->code);
    if (!key) return EM_FALSE;
    if (!(down && e->repeat)) {
        Input::QueueKey(*key, down);
        if (down)
            page.heldKeys.insert(*key);
        else
            page.heldKeys.erase(*key);
    }
    return ClaimsKey(*key);
}

// clang-format off
// The player is with the game while the page is shown and has the focus (a phone's notification shade or
// app switcher takes the focus before the page is hidden).
EM_JS(int, le_web_page_present, (), {
    return document.visibilityState === "visible" && document.hasFocus() ? 1 : 0;
});
// clang-format on

void ReportPresence() { AppFocus::Report(le_web_page_present() != 0); }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent*, void*) {
    ReportPresence();
    return EM_FALSE;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void*) {
    ReportPresence();
    return EM_FALSE;
}

// A release the page never sees (the focus went elsewhere mid-press) must not leave the pointer or a key
// held.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    AppFocus::Report(false);
    if (page.mouseHeld || page.finger) PointerUp(page.lastPosition);
    page.mouseHeld = false;
    page.finger.reset();
    for (Key key : page.heldKeys) Input::QueueKey(key, false);
    page.heldKeys.clear();
    return EM_FALSE;
}

void ListenToInput() {
    const char* canvas = page.canvas.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // The press starts on the canvas; moves and the release are followed on the whole window so a drag that
    // leaves the canvas still ends.
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
    // The window's own focus only: in the capture phase a button of the page's overlays taking or losing the
    // focus would reach these too, and a player closing a video would count as gone.
    emscripten_set_blur_callback(window, nullptr, EM_FALSE, OnBlur);
    emscripten_set_focus_callback(window, nullptr, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
}

// ---- the context ----

// The browser may take the GPU away (a driver reset, memory pressure, a tab in the background for long). The
// game holds until the context is back; then a new device takes over, and every mesh, texture, program and
// shadow map, made for the old device's generation, is made again from what it keeps on the CPU the next
// time it is drawn.
EM_BOOL OnContextLost(int, const void*, void*) {
    page.contextLost = true;
    Log::Warning("Web: the WebGL context was lost; the game holds until the browser gives it back");
    return EM_TRUE;  // the browser may give it back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    page.contextLost = false;
    emscripten_webgl_make_context_current(page.context);
    InstallDevice();
    Log::Info("Web: the WebGL context is back; the level goes on where it was");
    return EM_TRUE;
}

// ---- loop ----

// clang-format off
// The next start step in a task of its own: a message the page sends itself runs as soon as the browser is
// free (a timeout would wait 4 ms each once nested, and an animation frame for the display).
EM_JS(void, le_web_queue_start_step, (), {
    if (!Module["startSteps"]) {
        Module["startSteps"] = new MessageChannel();
        Module["startSteps"].port1.onmessage = () => Module["_le_web_run_start_step"]();
    }
    Module["startSteps"].port2.postMessage(0);
});
// clang-format on

void RunFrame();

// One start step, timed. The steps before the first frame fill the page's loading bar and then start the
// frames; those after it hold the frames until the last, which logs the times of all. A step that fails ends
// the start and the page tells the player.
void RunStartStep() {
    const std::size_t index = page.startDone++;
    const WebPlatform::StartStep& step = page.start[index];
    const double begin = emscripten_get_now();
    const bool ok = step.run();
    const std::string ms = std::to_string(std::lround(emscripten_get_now() - begin));
    if (page.stepGoesOn) {
        page.startTimes += "+" + ms;
    } else {
        if (index > 0) page.startTimes += index == page.firstFrameAt ? "; after the first frame: " : ", ";
        page.startTimes += step.name + " " + ms;
    }
    if (!ok) {
        WebPlatform::CannotGoOn("Web: the start failed at its step \"" + step.name + "\"");
        return;
    }
    page.stepGoesOn = step.again && step.again();
    if (page.stepGoesOn) {
        page.startDone = index;
        le_web_queue_start_step();
        return;
    }
    if (page.startDone == page.start.size()) Log::Info("Web: start steps (ms): " + page.startTimes);
    if (page.startDone <= page.firstFrameAt)
        le_web_start_progress(static_cast<int>(page.startDone), static_cast<int>(page.firstFrameAt));
    if (page.startDone == page.firstFrameAt) {
        emscripten_set_main_loop(RunFrame, 0, EM_FALSE);
    } else if (page.startDone < page.start.size()) {
        le_web_queue_start_step();
    } else {
        // The frame after the pause counts as a first one: the steps' time is no time the game saw pass.
        page.lastFrameMs = 0;
        emscripten_resume_main_loop();
    }
}

void RunFrame() {
    const double now = emscripten_get_now();
    if (page.contextLost) {
        page.lastFrameMs = now;
        return;
    }
    const float delta =
        page.lastFrameMs > 0 ? static_cast<float>((now - page.lastFrameMs) / 1000.0) : 1.0f / 60.0f;
    page.lastFrameMs = now;
    // Events were queued as the browser delivered them; what is left is the size and the held-back move.
    FitCanvas();
    FlushMove();
    page.frame(delta);
    // The browser shows what was drawn when the animation frame returns; the page needs to hear of the first.
    if (!page.firstFrameShown) {
        page.firstFrameShown = true;
        le_web_first_frame();
        if (page.startDone < page.start.size()) {
            emscripten_pause_main_loop();
            le_web_queue_start_step();
        }
    }
    if (Application::quitRequested()) {
        Log::Info("Web: the game quit; the page stops its loop");
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// The page's message for the next start step (le_web_queue_start_step).
extern "C" EMSCRIPTEN_KEEPALIVE void le_web_run_start_step() { RunStartStep(); }

bool WebPlatform::Open(const std::string& canvasSelector, Vector2Int designSize, bool antialias) {
    page.canvas = canvasSelector;
    page.designSize = designSize;
    double m[5];
    if (!le_web_canvas_box(page.canvas.c_str(), m)) {
        Log::Error("Web: the page has no canvas \"" + canvasSelector + "\"");
        le_web_cannot_run("canvas");
        return false;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = antialias ? EM_TRUE : EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(page.canvas.c_str(), &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("Web: this browser offers no WebGL 2 context; the game cannot draw");
        le_web_cannot_run("webgl");
        return false;
    }
    page.context = context;
    InstallDevice();
    Log::Info("Web: " + GlesRenderDevice::Describe());
    emscripten_set_webglcontextlost_callback(page.canvas.c_str(), nullptr, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(page.canvas.c_str(), nullptr, EM_TRUE, OnContextRestored);
    FitCanvas();
    ListenToInput();
    return true;
}

void WebPlatform::Run(FrameFunction frame, std::vector<StartStep> start, std::vector<StartStep> afterFirstFrame) {
    page.frame = std::move(frame);
    page.start = std::move(start);
    page.firstFrameAt = page.start.size();
    page.start.insert(page.start.end(), std::make_move_iterator(afterFirstFrame.begin()),
                      std::make_move_iterator(afterFirstFrame.end()));
    page.startDone = 0;
    if (page.firstFrameAt == 0) {
        emscripten_set_main_loop(RunFrame, 0, EM_TRUE);
        return;
    }
    le_web_queue_start_step();
    emscripten_exit_with_live_runtime();
}

void WebPlatform::CannotGoOn(const std::string& why) {
    Log::Error(why);
    Log::FlushConsole();
    le_web_cannot_run("start");
    emscripten_cancel_main_loop();
}

const Letterbox& WebPlatform::letterbox() { return page.letterbox; }

#endif
