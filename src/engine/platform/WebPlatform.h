#pragma once
// The browser side of the platform, for the web build only: the page's canvas and its WebGL 2 context, the
// browser's mouse, touch and key events, and the loop.
//
// The loop belongs to the browser: it calls one frame per animation frame and the frame must return quickly
// (nothing may block, or the page freezes). Layout is the page's business (its CSS decides the canvas's box);
// this side keeps the drawing buffer at that box times devicePixelRatio and tells Screen, checked every frame
// so rotation, zoom and moves between screens of different density are all caught the same way.
//
// Input arrives in CSS pixels from the top-left of the viewport; Input wants framebuffer pixels from the
// bottom-left of the canvas, so every position is scaled and flipped here. The primary pointer is the left
// mouse button or the first finger down; other buttons and further fingers are ignored, because the game has
// one pointer. Touches are claimed (the page neither scrolls nor zooms, and no mouse events are synthesised).

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>

class WebPlatform {
public:
    using FrameFunction = std::function<void(float unscaledDelta)>;

    // Makes a WebGL 2 context on the canvas current, sizes its drawing buffer and sends the browser's pointer and
    // key events to Input. False when the browser offers no WebGL 2: logged, and the page tells the player.
    static bool Open(const std::string& canvasSelector = "#canvas");
    // Hands the loop to the browser and does not return to the caller: `frame` runs once per animation frame
    // with the real seconds since the previous one, until Application::Quit is asked for. main's stack is
    // abandoned, so whatever the frame uses must live in statics or on the heap.
    static void Run(FrameFunction frame);
};

#endif
