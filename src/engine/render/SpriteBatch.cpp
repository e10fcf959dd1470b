/*
 * Sorts incoming quads into a screen list and a world list, stamping each with the blend mode and
 * clip rectangle in force at the time of the call. Changing either affects later quads only.
 */
#include "engine/render/SpriteBatch.h"

#include <limits>

namespace {

constexpr float kFar = std::numeric_limits<float>::max();
const Vector4 kNoClip(-kFar, -kFar, kFar, kFar);

}  // namespace

void SpriteBatch::DrawQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color color) {
    const Vector3 flat[4] = {Vector3(corners[0], 0.0f), Vector3(corners[1], 0.0f), Vector3(corners[2], 0.0f),
                             Vector3(corners[3], 0.0f)};
    screen_.Add(texture, flat, uv, color, clips_.empty() ? kNoClip : clips_.back(), blend_);
}

// World quads ignore the clip stack, whose rectangles are in screen pixels.
void SpriteBatch::DrawQuad3D(const Texture* texture, const Vector3 corners[4], const Vector2 uv[4], Color color) {
    world_.Add(texture, corners, uv, color, kNoClip, blend_);
}

void SpriteBatch::DrawRect(const Texture* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                           Color color) {
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    DrawQuad(texture, corners, uv, color);
}

// Each entry is already cut to the one below, so the top alone is enough: (0,0)-(100,100) followed
// by (50,50)-(200,200) stores (50,50)-(100,100).
void SpriteBatch::PushClipRect(Vector2 min, Vector2 max) {
    Vector4 clip(min, max);
    if (!clips_.empty()) {
        const Vector4& outer = clips_.back();
        clip = Vector4(glm::max(Vector2(clip), Vector2(outer)),
                       glm::min(Vector2(clip.z, clip.w), Vector2(outer.z, outer.w)));
    }
    clips_.push_back(clip);
}

void SpriteBatch::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
}

// Also drops unpopped clips and the blend mode, which would otherwise leak into the next frame.
void SpriteBatch::Clear() {
    screen_.Clear();
    world_.Clear();
    clips_.clear();
    blend_ = BlendMode::Alpha;
}
