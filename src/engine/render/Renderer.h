#pragma once
// Draws the frame: for each active camera (by depth) the shadow map of the main light, the opaque renderers
// in instanced batches, the transparent ones from back to front, particles and world-space sprites; then the
// screen-space sprites over everything. Culling, batching and the statistics are the same on the null device,
// so headless runs and benchmarks see the real draw-call counts.
//
// Batching: renderers with the same mesh and batch-compatible materials (see Material) become one instanced
// draw; the shadow pass needs one draw per mesh. The frame's instance data goes to the GPU in one upload per
// camera.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class SpriteBatch;

struct RenderStats {
    int drawCalls = 0;        // every draw call of the frame, all passes
    int shadowDrawCalls = 0;  // of which the shadow pass
    int spriteDrawCalls = 0;  // of which sprites, text and particles
    int visibleRenderers = 0;
    int shadowCasters = 0;
    int instances = 0;  // mesh instances drawn in the camera passes
    std::int64_t triangles = 0;
    int particles = 0;
    int spriteQuads = 0;
};

// Where the game's screen (Screen::width x height) sits in the window's framebuffer. The rest of the
// framebuffer is filled with the border colour (letterbox bars).
struct RenderOutput {
    int framebufferWidth = 0;  // 0: the framebuffer is exactly the game screen
    int framebufferHeight = 0;
    int x = 0;
    int y = 0;
    Color borderColor{0.12f, 0.14f, 0.19f, 1.0f};
};

class Renderer {
public:
    static void Render();
    static const RenderStats& stats();
    // Counts Render calls; renderers remember the frame in which a camera last saw them.
    static std::uint64_t frameCount();

    // The frame's UI and text quads; drawn and cleared by Render.
    static SpriteBatch& sprites();
    // Raised at the start of Render, before anything is drawn: the place to emit the frame's sprites.
    static Event<>& beforeRender();

    static void SetOutput(const RenderOutput& output);
    static const RenderOutput& output();
    // The game screen's rectangle in framebuffer pixels: x, y, width, height.
    static Vector4 screenRect();
};
