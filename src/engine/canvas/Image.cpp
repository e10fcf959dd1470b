#include "engine/canvas/Image.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"

namespace {

// Twice the signed area: positive for counter-clockwise corners.
float SignedArea(const std::array<Vector2, 4>& p) {
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Directions from the centre to the middle of the bottom, right, top and left edges, in fractions of the
// rectangle; a radial fill starts at one of them and sweeps through the next ones.
const Vector2 kEdgeDirections[4] = {{0.0f, -0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}};

}  // namespace

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rect = rectTransform();
    rect.anchorMax(rect.anchorMin());
    rect.sizeDelta(sprite_->size());
}

Vector2 Image::UvAt(Vector2 fraction) const { return sprite_ ? sprite_->UvAt(fraction) : fraction; }

void Image::EmitFraction(std::vector<UIQuad>& quads, const std::array<Vector2, 4>& fractions) {
    const Rect r = rectTransform().rect();
    std::array<Vector2, 4> f = fractions;
    if (SignedArea(f) < 0.0f) std::swap(f[1], f[3]);
    UIQuad& quad = quads.emplace_back();
    quad.texture = sprite_ ? sprite_->texture() : nullptr;
    quad.color = drawColor();
    for (int i = 0; i < 4; ++i) {
        quad.position[i] = r.min() + r.size() * f[i];
        quad.uv[i] = UvAt(f[i]);
    }
}

void Image::Populate(std::vector<UIQuad>& quads) {
    if (type_ == ImageType::Sliced && sprite_ && sprite_->border() != Vector4(0.0f)) return PopulateSliced(quads);
    if (type_ == ImageType::Filled) return PopulateFilled(quads);
    EmitFraction(quads, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

void Image::PopulateSliced(std::vector<UIQuad>& quads) {
    const Rect r = rectTransform().rect();
    const Vector4 border = sprite_->border();  // left, bottom, right, top
    const Vector2 spriteSize = sprite_->size();
    // Borders wider than the rectangle shrink together so the two sides meet in the middle.
    Vector2 low(border.x, border.y), high(border.z, border.w);
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = low[axis] + high[axis];
        if (sum > r.size()[axis] && sum > 0.0f) {
            const float shrink = r.size()[axis] / sum;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    const float xs[4] = {0.0f, low.x, r.width - high.x, r.width};
    const float ys[4] = {0.0f, low.y, r.height - high.y, r.height};
    const float us[4] = {0.0f, border.x / spriteSize.x, 1.0f - border.z / spriteSize.x, 1.0f};
    const float vs[4] = {0.0f, border.y / spriteSize.y, 1.0f - border.w / spriteSize.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            UIQuad& quad = quads.emplace_back();
            quad.texture = sprite_->texture();
            quad.color = drawColor();
            const int cx[4] = {col, col + 1, col + 1, col};
            const int cy[4] = {row, row, row + 1, row + 1};
            for (int i = 0; i < 4; ++i) {
                quad.position[i] = r.min() + Vector2(xs[cx[i]], ys[cy[i]]);
                quad.uv[i] = sprite_->UvAt({us[cx[i]], vs[cy[i]]});
            }
        }
    }
}

void Image::PopulateFilled(std::vector<UIQuad>& quads) {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    if (fillMethod_ == FillMethod::Horizontal) {
        const float x0 = fillOrigin_ == kOriginRight ? 1.0f - f : 0.0f;
        return EmitFraction(quads, {{{x0, 0}, {x0 + f, 0}, {x0 + f, 1}, {x0, 1}}});
    }
    if (fillMethod_ == FillMethod::Vertical) {
        const float y0 = fillOrigin_ == kOriginTop ? 1.0f - f : 0.0f;
        return EmitFraction(quads, {{{0, y0}, {1, y0}, {1, y0 + f}, {0, y0 + f}}});
    }
    // Radial: the pie is cut into the four quarters between the edge directions; each quarter is the square
    // from the centre to a corner, swept from its first edge toward its second.
    const Vector2 centre(0.5f);
    const int start = ((fillOrigin_ % 4) + 4) % 4;
    const int step = fillClockwise_ ? 3 : 1;  // clockwise: bottom, left, top, right
    for (int q = 0; q < 4; ++q) {
        const float part = Math::Clamp01(f * 4.0f - static_cast<float>(q));
        if (part <= 0.0f) break;
        const Vector2 a = kEdgeDirections[(start + q * step) % 4];
        const Vector2 b = kEdgeDirections[(start + (q + 1) * step) % 4];
        const float angle = part * Math::kPi * 0.5f;
        std::array<Vector2, 4> corners;
        if (angle <= Math::kPi * 0.25f) {
            const Vector2 edge = centre + a + b * std::tan(angle);
            corners = {centre, centre + a, edge, edge};
        } else {
            const Vector2 edge = centre + b + a * std::tan(Math::kPi * 0.5f - angle);
            corners = {centre, centre + a, centre + a + b, edge};
        }
        EmitFraction(quads, corners);
    }
}
