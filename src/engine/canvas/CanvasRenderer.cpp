/*
 * Feeds the quads of every root canvas to the sprite batch, in sorted order, each time the event
 * that Install subscribes Draw to is raised.
 */
#include "engine/canvas/CanvasRenderer.h"

#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"

void CanvasRenderer::Draw(SpriteBatch& batch) {
    // Kept between frames, so a steady frame draws its UI without allocating.
    static std::vector<CanvasQuad> quads;
    static std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    for (Canvas* canvas : roots) {
        // CollectQuads appends, so without this the previous canvas would be drawn again.
        quads.clear();
        canvas->CollectQuads(quads);
        const bool screen = canvas->renderMode() == RenderMode::ScreenSpaceOverlay;
        for (const CanvasQuad& q : quads) {
            if (q.color.w <= 0.0f) continue;
            if (screen) {
                // Overlay corners are already screen pixels, so dropping z is enough.
                const Vector2 corners[4] = {Vector2(q.corners[0]), Vector2(q.corners[1]), Vector2(q.corners[2]),
                                            Vector2(q.corners[3])};
                batch.DrawQuad(q.texture, corners, q.uv.data(), q.color);
            } else {
                batch.DrawQuad3D(q.texture, q.corners.data(), q.uv.data(), q.color);
            }
        }
    }
}

void CanvasRenderer::Install() {
    // Never reset, so later calls cannot subscribe Draw twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Renderer::beforeRender().Add([] { Draw(Renderer::sprites()); });
}
