/*
 * Paints shapes into a buffer of premultiplied colour and turns that buffer into a straight-alpha
 * image at the end. Fill, Outline and Blur differ only in the coverage curve or the shape they
 * hand to Composite, which lays each call over what is already there, so the order of calls
 * decides what lies in front. Finish divides the alpha back out, lends colour to the transparent
 * pixels around the painting and leaves the buffer untouched.
 */
#include "art/SpritePainter.h"

#include <algorithm>
#include <cmath>

// The smaller ratio becomes the one scale for both axes, so shapes are never stretched: a 200 ×
// 100 image with a 100 × 100 design gets min(2, 1) = 1, and the design fills its left half.
SpritePainter::SpritePainter(int width, int height, Vector2 designSize)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      scale_(std::min(static_cast<float>(width_) / designSize.x, static_cast<float>(height_) / designSize.y)),
      premultiplied_(static_cast<std::size_t>(width_) * height_, Color(0.0f)) {}

void SpritePainter::Composite(const Shape& shape, float reach, const std::function<float(float)>& coverage,
                              const Shader& shader) {
    constexpr int kTile = 8;
    // At scale 2 this is about 2.83 design units. No point of the tile is farther from its centre,
    // so a true distance cannot change by more than this within the tile.
    const float tileRadius = static_cast<float>(kTile) * 0.7072f / scale_;  // half a tile's diagonal
    auto design = [this](float x, float y) { return Vector2(x / scale_, y / scale_); };
    for (int ty = 0; ty < height_; ty += kTile) {
        for (int tx = 0; tx < width_; tx += kTile) {
            const float centre =
                shape(design(static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f));
            if (centre - tileRadius > reach) continue;  // wholly outside
            // Pixels here skip the shape and take full coverage, but the shader still runs for
            // each, since its colour may vary.
            const bool inside = centre + tileRadius < -reach;
            for (int y = ty; y < std::min(ty + kTile, height_); ++y) {
                for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
                    const Vector2 p = design(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float c = inside ? 1.0f : coverage(shape(p));
                    if (c <= 0.0f) continue;
                    const Color src = shader(p);
                    const float a = src.w * c;
                    Color& dst = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
                    // Front over back with premultiplied colour: half-transparent red on opaque
                    // blue gives (0.5, 0, 0, 0.5) + (0, 0, 1, 1) × 0.5 = (0.5, 0, 0.5, 1).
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
    // Subtracting moves the zero line outward. The inside is painted as well, so the outline has
    // to come before the shape's own fill.
    Fill([&](Vector2 p) { return shape(p) - width; }, color);
}

void SpritePainter::Blur(const Shape& shape, float blur, Color color) {
    // The floor keeps the division below finite when blur is zero or negative.
    const float b = std::max(blur, 1e-3f);
    Composite(
        shape, b,
        [b](float d) {
            const float t = std::clamp(0.5f - d / (2.0f * b), 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        },
        [color](Vector2) { return color; });
}

PixelImage SpritePainter::Finish() const {
    std::vector<Color> straight(premultiplied_.size());
    std::vector<bool> known(premultiplied_.size());
    for (std::size_t i = 0; i < premultiplied_.size(); ++i) {
        const Color& c = premultiplied_[i];
        // Fainter pixels count as unpainted, which keeps the division by alpha away from zero.
        known[i] = c.w > 1e-4f;
        straight[i] = known[i] ? Color(Vector3(c) / c.w, c.w) : Color(0.0f);
    }
    BorrowNeighbourColours(straight, known);
    PixelImage image(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) image.Set(x, y, straight[static_cast<std::size_t>(y) * width_ + x]);
    return image;
}

// Transparent pixels borrow the colour of painted neighbours (a few rings out), so filtering never pulls in
// black. Each ring is the average of the ring inside it; only the pixels at the ring's edge are visited, so a
// small shape on a large image costs its own outline.
void SpritePainter::BorrowNeighbourColours(std::vector<Color>& straight, std::vector<bool>& known) const {
    constexpr int kRings = 4;
    const auto forEachNeighbour = [this](std::size_t i, auto&& visit) {
        const int x = static_cast<int>(i % width_), y = static_cast<int>(i / width_);
        for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx)
                if (nx != x || ny != y) visit(static_cast<std::size_t>(ny) * width_ + nx);
    };
    std::vector<bool> queued(known.size());
    std::vector<std::size_t> ring;
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i]) continue;
        bool touches = false;
        forEachNeighbour(i, [&](std::size_t n) { touches = touches || known[n]; });
        if (touches) {
            ring.push_back(i);
            queued[i] = true;
        }
    }
    for (int pass = 0; pass < kRings && !ring.empty(); ++pass) {
        for (const std::size_t i : ring) {
            Vector3 sum(0.0f);
            int count = 0;
            forEachNeighbour(i, [&](std::size_t n) {
                if (!known[n]) return;
                sum += Vector3(straight[n]);
                ++count;
            });
            // A queued pixel touches a known one, so count is at least 1. Alpha stays 0: only the
            // hidden colour changes.
            straight[i] = Color(sum / static_cast<float>(count), 0.0f);
        }
        // Marked after the whole ring is averaged, so no pixel borrows from its own ring and the
        // scan order has no effect.
        for (const std::size_t i : ring) known[i] = true;
        std::vector<std::size_t> next;
        for (const std::size_t i : ring)
            forEachNeighbour(i, [&](std::size_t n) {
                if (known[n] || queued[n]) return;
                queued[n] = true;
                next.push_back(n);
            });
        ring = std::move(next);
    }
}
