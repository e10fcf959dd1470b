/*
 * Builds sprites and maps points on them to texture coordinates. The texture's size is stored next
 * to the rectangle, so UvAt needs no texture.
 */
#include "engine/canvas/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector4 border,
                                       std::string name) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        sprite->textureSize_ =
            Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    } else {
        Log::Error("Sprite '" + name + "' has no texture; it draws plain colour");
        // At least 1 on each axis, because TexelToUv divides by it.
        sprite->textureSize_ = glm::max(rect.size(), Vector2(1.0f));
    }
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->border_ = glm::max(border, Vector4(0.0f));
    sprite->name_ = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector4 border, std::string name) {
    // Measured before the move below empties the pointer.
    const Rect whole =
        texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                : Rect{0, 0, 1, 1};
    return Create(std::move(texture), whole, border, std::move(name));
}

Vector2 Sprite::UvAt(Vector2 fraction) const {
    // The flip turns y up into rows down: with y 10 and height 20, fraction 0 is row 30, which is
    // v = 0.25 in a texture 40 high.
    const Vector2 texel(rect_.x + rect_.width * fraction.x, rect_.y + rect_.height * (1.0f - fraction.y));
    return TexelToUv(texel, textureSize_);
}
