/*
 * Layers are painted into a buffer of premultiplied colours, one blend per covered pixel, and
 * converted to straight alpha at the end. Fill, Outline and Blur differ only in the distance or
 * the coverage curve they use, and all of them end in Composite. Each call paints over what is
 * already there, so outlines and shadows must be drawn before the shapes they lie behind. Finish
 * reads the buffer without changing it.
 */
#include "art/SpritePainter.h"

#include <algorithm>
#include <cmath>

SpritePainter::SpritePainter(int width, int height, Vector2 designSize)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      scale_(std::min(static_cast<float>(width_) / designSize.x, static_cast<float>(height_) / designSize.y)),
      premultiplied_(static_cast<std::size_t>(width_) * height_, Color(0.0f)) {}

void SpritePainter::Composite(const Shape& shape, float reach, const std::function<float(float)>& coverage,
                              const Shader& shader) {
    constexpr int kTile = 8;
    const float tileRadius = static_cast<float>(kTile) * 0.7072f / scale_;  // half a tile's diagonal
    auto design = [this](float x, float y) { return Vector2(x / scale_, y / scale_); };
    for (int ty = 0; ty < height_; ty += kTile) {
        for (int tx = 0; tx < width_; tx += kTile) {
            const float centre =
                shape(design(static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f));
            // Holds only if a shape's distance changes by at most one unit per unit moved; a
            // steeper one would lose tiles here.
            if (centre - tileRadius > reach) continue;  // wholly outside
            const bool inside = centre + tileRadius < -reach;
            for (int y = ty; y < std::min(ty + kTile, height_); ++y) {
                for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
                    const Vector2 p = design(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float c = inside ? 1.0f : coverage(shape(p));
                    if (c <= 0.0f) continue;
                    const Color src = shader(p);
                    const float a = src.w * c;
                    Color& dst = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
                    // Source-over on premultiplied values: alpha 0.5 over an opaque pixel gives
                    // 0.5 + 1 × 0.5 = 1.
                    dst = Color(Vector3(src) * a, a) + dst * (1.0f - a);
                }
            }
        }
    }
}

void SpritePainter::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vector2) { return color; });
}

void SpritePainter::Fill(const Shape& shape, const Shader& shader) {
    const float scale = scale_;
    Composite(
        shape, 0.5f / scale, [scale](float d) { return std::clamp(0.5f - d * scale, 0.0f, 1.0f); }, shader);
}

void SpritePainter::Outline(const Shape& shape, float width, Color color) {
    // Subtracting moves the edge outwards: with width 4, a point 3 units outside reads -1 and is
    // painted.
    Fill([&](Vector2 p) { return shape(p) - width; }, color);
}

void SpritePainter::Blur(const Shape& shape, float blur, Color color) {
    // Keeps the division below valid when the blur is zero or negative.
    const float b = std::max(blur, 1e-3f);
    Composite(
        shape, b,
        [b](float d) {
            const float t = std::clamp(0.5f - d / (2.0f * b), 0.0f, 1.0f);
            // Smoothstep: 0 at distance b, 0.5 on the edge, 1 at -b, with no visible crease at
            // either end.
            return t * t * (3.0f - 2.0f * t);
        },
        [color](Vector2) { return color; });
}

PixelImage SpritePainter::Finish() const {
    PixelImage image(width_, height_);
    std::vector<Color> straight(premultiplied_.size());
    std::vector<bool> known(premultiplied_.size());
    for (std::size_t i = 0; i < premultiplied_.size(); ++i) {
        const Color& c = premultiplied_[i];
        known[i] = c.w > 1e-4f;
        straight[i] = known[i] ? Color(Vector3(c) / c.w, c.w) : Color(0.0f);
    }
    // Transparent pixels borrow the colour of painted neighbours (a few rings out), so filtering never pulls
    // in black.
    for (int pass = 0; pass < 4; ++pass) {
        // Marks go into a copy so that each pass grows exactly one ring, whatever the scan order.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) continue;
                Vector3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t n = static_cast<std::size_t>(ny) * width_ + nx;
                        if (known[n]) {
                            sum += Vector3(straight[n]);
                            ++count;
                        }
                    }
                if (count > 0) {
                    // Alpha stays 0, so the borrowed colour shows only through filtering.
                    straight[i] = Color(sum / static_cast<float>(count), 0.0f);
                    next[i] = true;
                }
            }
        }
        known = std::move(next);
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) image.Set(x, y, straight[static_cast<std::size_t>(y) * width_ + x]);
    return image;
}
