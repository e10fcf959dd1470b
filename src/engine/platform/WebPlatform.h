#pragma once
// The browser side of the platform, for the web build only (the desktop has Window and MainLoop): the page's
// canvas with a WebGL 2 context, the browser's mouse, touch and key events, and the loop.
//
// The loop belongs to the browser: it calls one frame per animation frame and the frame must return quickly
// (nothing may block, or the page freezes). Layout belongs to the page: its CSS gives the canvas a box
// (portrait, centred). Here the drawing buffer is kept at that box times devicePixelRatio, checked every
// frame so rotation, zoom and a move to a screen of another density are all caught the same way, and the game
// screen is fitted into it with the desktop's letterbox (Screen and the renderer's output follow).
//
// The browser reports positions in CSS pixels from the viewport's top-left; the game wants pixels of its
// screen from the bottom-left, so each one is scaled, flipped and moved by the letterbox here. The pointer
// follows the desktop window's rules: the left button or the first finger down is pointer 0, other buttons
// and fingers are ignored, a press on the bars is ignored, moves count only while pressed (the last one per
// frame), and a press ends when the page loses the focus. Touches are claimed, so the page neither scrolls
// nor zooms and the browser synthesises no mouse events from them.

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Letterbox;

class WebPlatform {
public:
    using FrameFunction = std::function<void(float unscaledDelta)>;

    // One piece of the game's start. The browser runs each in a task of its own, so no single task holds the
    // page for long while its loading screen shows; a step answers false (after logging why) when the game
    // cannot go on.
    struct StartStep {
        std::string name;
        std::function<bool()> run;
        // For a step done in parts: asked after each part that succeeded; while it answers true, the step runs
        // again in a task of its own.
        std::function<bool()> again = {};
    };

    // Makes a WebGL 2 context on the canvas current and installs the GLES render device on it, fits the game
    // screen into the drawing buffer and sends the browser's pointer and key events to Input. False when the
    // browser offers no WebGL 2: logged, and the page tells the player.
    static bool Open(const std::string& canvasSelector = "#canvas", Vector2Int designSize = {750, 1670},
                     bool antialias = true);
    // Hands the loop to the browser and does not return to the caller: first the `start` steps run in order,
    // each in a browser task of its own, the page hearing after each how far the start has come; then `frame`
    // runs once per animation frame with the real seconds since the previous one, until Application::Quit is
    // asked for. The `afterFirstFrame` steps run the same way between the first frame and the second (what
    // the first frame put on screen stays), and the times of all are logged in one line at the end. A step
    // that fails ends the start and the page tells the player the game cannot run. main's stack is abandoned,
    // so whatever the steps and the frame use must live in statics or on the heap.
    static void Run(FrameFunction frame, std::vector<StartStep> start = {},
                    std::vector<StartStep> afterFirstFrame = {});

    // The game cannot go on (`why` is logged as an error): the page tells the player it failed to load and the
    // frames stop.
    static void CannotGoOn(const std::string& why);

    // Where the game screen sits in the drawing buffer.
    static const Letterbox& letterbox();
};

#endif
