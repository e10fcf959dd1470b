/*
 * Fits the design screen into the framebuffer at one uniform scale and maps window positions into
 * the result.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox Letterbox::Fit(Vector2Int framebuffer, Vector2Int design) {
    Letterbox box;
    // Sizes of zero, as a minimised window may report, become 1 so the divisions stay defined.
    const int fw = std::max(framebuffer.x, 1), fh = std::max(framebuffer.y, 1);
    const double dw = std::max(design.x, 1), dh = std::max(design.y, 1);
    // A 1080x1920 design in a 1920x1080 framebuffer scales by 0.5625: 608x1080 after rounding,
    // with x at 656.
    const double scale = std::min(fw / dw, fh / dh);
    box.width = std::clamp(static_cast<int>(std::lround(dw * scale)), 1, fw);
    box.height = std::clamp(static_cast<int>(std::lround(dh * scale)), 1, fh);
    box.x = (fw - box.width) / 2;
    box.y = (fh - box.height) / 2;
    return box;
}

Vector2 Letterbox::WindowToScreen(Vector2 windowPosition, Vector2Int windowSize,
                                  Vector2Int framebufferSize) const {
    const float sx = windowSize.x > 0 ? static_cast<float>(framebufferSize.x) / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? static_cast<float>(framebufferSize.y) / windowSize.y : 1.0f;
    const Vector2 framebufferPoint(windowPosition.x * sx, framebufferSize.y - windowPosition.y * sy);
    return framebufferPoint - Vector2(x, y);
}

// The right and top edges are outside, so a width of 608 accepts x from 0 to just under 608.
bool Letterbox::Contains(Vector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
