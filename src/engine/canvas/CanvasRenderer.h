#pragma once
// Hands the canvases to the sprite batch once a frame, just before the renderer draws: screen-space canvases
// as screen quads, drawn over the 3D scene in sorting order; world-space canvases as world quads, drawn with
// the scene. It subscribes itself to Renderer::beforeRender when the first canvas is enabled.

class SpriteBatch;

class CanvasRenderer {
public:
    static void Draw(SpriteBatch& batch);
    static void Install();
};
