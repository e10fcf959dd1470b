#pragma once
// 2D drawing for UI and text, collected during the frame and drawn by the renderer:
// - screen-space quads (pixels of the game screen, origin bottom-left) drawn over the 3D scene in submission
//   order, later quads on top;
// - world-space quads (world-space canvases) drawn with each camera after the transparent objects,
// depth-tested. Consecutive quads share a draw call as long as they use at most four textures between them,
// so keep UI in a few atlases. Textures are borrowed: they must outlive the frame's Render. The renderer
// clears the batch after drawing it.

#include <vector>

#include "engine/render/QuadList.h"

class SpriteBatch {
public:
    // Corners counter-clockwise from the bottom-left; a null texture draws a plain colour.
    void DrawQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color color);
    void DrawQuad3D(const Texture* texture, const Vector3 corners[4], const Vector2 uv[4], Color color);
    // An axis-aligned rectangle in screen pixels with a rectangle of the texture (uv min / max).
    void DrawRect(const Texture* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);

    // Screen-space quads drawn while a clip rectangle is pushed show only inside it (and inside every
    // rectangle pushed before it).
    void PushClipRect(Vector2 min, Vector2 max);
    void PopClipRect();
    // Alpha by default; additive suits glows.
    void SetBlendMode(BlendMode mode) { blend_ = mode == BlendMode::Opaque ? BlendMode::Alpha : mode; }

    int quadCount() const { return screen_.quadCount() + world_.quadCount(); }
    void Clear();

    const QuadList& screenQuads() const { return screen_; }
    const QuadList& worldQuads() const { return world_; }

private:
    QuadList screen_;
    QuadList world_;
    std::vector<Vector4> clips_;
    BlendMode blend_ = BlendMode::Alpha;
};
