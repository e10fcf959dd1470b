#pragma once
// A picture cut from a texture: a rectangle of its texels and, for nine-slice drawing, the widths of the
// borders that keep their size while the middle stretches.
//
// Texel rectangles count rows from the top of the image, as image files and editors do; textures keep their
// rows bottom-up (v = 0 at the bottom). TexelToUv is the one place that knows this.

#include <memory>
#include <string>

#include "engine/canvas/Rect.h"
#include "engine/core/Math.h"

class Texture;

// Texture coordinates of a texel position (x to the right, y down from the first row).
inline Vector2 TexelToUv(Vector2 texel, Vector2 textureSize) {
    return {texel.x / textureSize.x, 1.0f - texel.y / textureSize.y};
}

class Sprite {
public:
    // rect: texels of the texture (y from the top row); border: left, bottom, right, top in texels.
    // A missing texture is logged and gives a plain-colour sprite of the rectangle's size.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector4 border = Vector4(0.0f), std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector4 border = Vector4(0.0f),
                                          std::string name = {});

    const Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    const std::string& name() const { return name_; }
    Rect rect() const { return rect_; }
    // Size in texels, which is also the sprite's native size on a canvas.
    Vector2 size() const { return rect_.size(); }
    Vector4 border() const { return border_; }

    // Texture coordinates of a point of the sprite given as fractions of its size (x right, y up).
    Vector2 UvAt(Vector2 fraction) const;

private:
    std::shared_ptr<Texture> texture_;
    Vector2 textureSize_{1.0f};
    Rect rect_;
    Vector4 border_{0.0f};
    std::string name_;
};
