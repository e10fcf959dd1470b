#ifdef __EMSCRIPTEN__

#include "engine/platform/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace {

struct CanvasBox {
    double left = 0, top = 0, width = 1, height = 1;  // CSS pixels, viewport coordinates
    int framebufferWidth = 1, framebufferHeight = 1;
};

struct WebState {
    std::string selector;
    CanvasBox box;
    WebPlatform::FrameFunction frame;
    double lastFrameMs = 0;
    bool firstFrameShown = false;
    bool mouseHeld = false;
    std::optional<long> finger;  // identifier of the touch that is pointer 0
    long lastX = 0, lastY = 0;   // client coordinates of the last pointer event
    std::set<Key> heldKeys;
};

WebState& State() {
    static WebState state;
    return state;
}

// ---- canvas size --------------------------------------------------------------------------------------------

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

EM_JS(void, le_web_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// The page shows the player why nothing will run (the reason is a word the page knows, e.g. "webgl").
EM_JS(void, le_web_cannot_run, (const char* reason), {
    if (Module["onCannotRun"]) Module["onCannotRun"](UTF8ToString(reason));
});
// clang-format on

// Reads the canvas's box and keeps the drawing buffer (and Screen) at its size in device pixels.
void FitCanvas() {
    WebState& s = State();
    double m[5];
    if (!le_web_canvas_box(s.selector.c_str(), m)) return;
    s.box.left = m[0];
    s.box.top = m[1];
    s.box.width = m[2] > 0 ? m[2] : 1;
    s.box.height = m[3] > 0 ? m[3] : 1;
    const int width = std::max(1, static_cast<int>(std::lround(s.box.width * m[4])));
    const int height = std::max(1, static_cast<int>(std::lround(s.box.height * m[4])));
    if (width == s.box.framebufferWidth && height == s.box.framebufferHeight) return;
    s.box.framebufferWidth = width;
    s.box.framebufferHeight = height;
    emscripten_set_canvas_element_size(s.selector.c_str(), width, height);
    Screen::SetSize(width, height);
}

// Canvas-relative CSS pixels (origin top-left, y down) to framebuffer pixels (origin bottom-left, y up).
Vector2 ToFramebuffer(Vector2 cssPoint, Vector2 cssSize, Vector2 framebufferSize) {
    const Vector2 scale = framebufferSize / cssSize;
    return {cssPoint.x * scale.x, framebufferSize.y - cssPoint.y * scale.y};
}

void QueuePointerAt(PointerPhase phase, long clientX, long clientY) {
    WebState& s = State();
    s.lastX = clientX;
    s.lastY = clientY;
    const CanvasBox& b = s.box;
    const Vector2 css{static_cast<float>(clientX - b.left), static_cast<float>(clientY - b.top)};
    Input::QueuePointer({phase, ToFramebuffer(css, {b.width, b.height}, {b.framebufferWidth, b.framebufferHeight})});
}

// ---- mouse --------------------------------------------------------------------------------------------------

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    WebState& s = State();
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0 || s.mouseHeld) return EM_FALSE;
            s.mouseHeld = true;
            QueuePointerAt(PointerPhase::Down, e->clientX, e->clientY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !s.mouseHeld) return EM_FALSE;
            s.mouseHeld = false;
            QueuePointerAt(PointerPhase::Up, e->clientX, e->clientY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: QueuePointerAt(PointerPhase::Move, e->clientX, e->clientY); return EM_FALSE;
        default: return EM_FALSE;
    }
}

// ---- touch --------------------------------------------------------------------------------------------------

const EmscriptenTouchPoint* ChangedTouch(const EmscriptenTouchEvent* e, std::optional<long> identifier) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged && (!identifier || t.identifier == *identifier)) return &t;
    }
    return nullptr;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    WebState& s = State();
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (s.finger) return EM_TRUE;
        if (const EmscriptenTouchPoint* t = ChangedTouch(e, std::nullopt)) {
            s.finger = t->identifier;
            QueuePointerAt(PointerPhase::Down, t->clientX, t->clientY);
        }
        return EM_TRUE;
    }
    if (!s.finger) return EM_TRUE;
    const EmscriptenTouchPoint* t = ChangedTouch(e, s.finger);
    if (!t) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        QueuePointerAt(PointerPhase::Move, t->clientX, t->clientY);
    } else {  // end or cancel
        s.finger.reset();
        QueuePointerAt(PointerPhase::Up, t->clientX, t->clientY);
    }
    return EM_TRUE;
}

// ---- keys ---------------------------------------------------------------------------------------------------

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
        {"Space", Key::Space},         {"Escape", Key::Escape},       {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},   {"Tab", Key::Tab},             {"Backspace", Key::Backspace},
        {"ArrowRight", Key::Right},    {"ArrowLeft", Key::Left},      {"ArrowDown", Key::Down},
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
    const bool typesCharacter = keyLength > 0 && (keyLength == 1 || static_cast<unsigned char>(e->key[0]) >= 0x80);
    if (down && typesCharacter && !e->ctrlKey && !e->metaKey && !e->altKey) Input::QueueText(e->key);
    const std::optional<Key> key = KeyFromCode(e->code);
    if (!key) return EM_FALSE;
    Input::QueueKey(*key, down);
    if (down)
        State().heldKeys.insert(*key);
    else
        State().heldKeys.erase(*key);
    return ClaimsKey(*key);
}

// A release the page never sees (the tab lost the focus mid-press) must not leave a key or the pointer held.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    WebState& s = State();
    if (s.mouseHeld || s.finger) QueuePointerAt(PointerPhase::Up, s.lastX, s.lastY);
    s.mouseHeld = false;
    s.finger.reset();
    for (Key key : s.heldKeys) Input::QueueKey(key, false);
    s.heldKeys.clear();
    return EM_FALSE;
}

void RegisterInput(const char* canvas) {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // The press starts on the canvas; moves and the release are followed on the whole window so a drag that
    // leaves the canvas still ends.
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, OnBlur);
}

// ---- loop ---------------------------------------------------------------------------------------------------

void RunFrame() {
    WebState& s = State();
    const double now = emscripten_get_now();
    const float delta = s.lastFrameMs > 0 ? static_cast<float>((now - s.lastFrameMs) / 1000.0) : 1.0f / 60.0f;
    s.lastFrameMs = now;
    FitCanvas();
    s.frame(delta);
    if (!s.firstFrameShown) {
        s.firstFrameShown = true;
        le_web_first_frame();
    }
    if (Application::quitRequested()) {
        Log::Info("Web: the game quit; the page stops its loop");
        emscripten_cancel_main_loop();
    }
}

}  // namespace

bool WebPlatform::Open(const std::string& canvasSelector) {
    WebState& s = State();
    s.selector = canvasSelector;
    double m[5];
    if (!le_web_canvas_box(s.selector.c_str(), m)) {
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
    // Multisampling pays off on low-density screens; at two device pixels per CSS pixel and more, edges are fine
    // already and the fill rate is better spent elsewhere.
    attributes.antialias = m[4] < 2 ? EM_TRUE : EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(s.selector.c_str(), &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("Web: this browser offers no WebGL 2 context; the game cannot draw");
        le_web_cannot_run("webgl");
        return false;
    }

    s.box.framebufferWidth = s.box.framebufferHeight = 0;
    FitCanvas();
    RegisterInput(s.selector.c_str());
    return true;
}

void WebPlatform::Run(FrameFunction frame) {
    State().frame = std::move(frame);
    emscripten_set_main_loop(RunFrame, 0, EM_TRUE);
}

#endif
