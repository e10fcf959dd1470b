/*
 * Paints stretchable interface images by layering shapes from back to front, one design unit per
 * pixel. Each shape stays clear of the image edge so its soft rim is not cut off, and the slice
 * margins are derived from the same radii, so a change to a shape must carry over to them.
 */
#include "art/SpriteArt.h"

#include <algorithm>
#include <cmath>

#include "art/ColorTools.h"
#include "art/Sdf.h"
#include "art/SpritePainter.h"

namespace {

int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

// A rounded rectangle covering [lo, hi] in pixel units.
SpritePainter::Shape RoundRect(Vector2 lo, Vector2 hi, float radius) {
    // Captures by value because the returned shape is used after these parameters are gone.
    return [=](Vector2 p) { return Sdf::Box(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, radius); };
}

}  // namespace

namespace SpriteArt {

NineSlice Panel(Vector2Int size, const PanelStyle& style) {
    const Vector2 s(size);
    SpritePainter painter(size.x, size.y, s);
    const float inset = 1.0f;  // leave a pixel for the anti-aliased edge
    if (style.borderWidth > 0.0f) painter.Fill(RoundRect(Vector2(inset), s - inset, style.radius), style.border);
    const float b = std::max(style.borderWidth, 0.0f);
    // Reducing the radius by the border width keeps both corners concentric, so the border is
    // equally wide around the bend.
    painter.Fill(RoundRect(Vector2(inset + b), s - inset - b, std::max(style.radius - b, 0.0f)), style.fill);
    // Takes in the whole corner curve plus a spare pixel, so stretching the middle leaves corners
    // intact: radius 12 gives 14.
    const int border = Ceil(style.radius + inset) + 1;
    return {painter.Finish(), border, border, border, border};
}

NineSlice Button(Vector2Int size, Color face, float radius, float lip) {
    const Vector2 s(size);
    SpritePainter painter(size.x, size.y, s);
    const float inset = 1.0f;
    const Color ink = ColorTools::Shade(face, 0.45f);
    const Color lipColor = ColorTools::Shade(face, 0.7f);
    // Outline around face and lip, the lip, the face on top of it, then a gloss band inside the top rim.
    painter.Fill(RoundRect(Vector2(inset), s - inset, radius), ink);
    painter.Fill(
        RoundRect(Vector2(inset + 2.0f), Vector2(s.x - inset - 2.0f, s.y - inset - 2.0f - lip), radius - 2.0f),
        lipColor);
    // The face starts a lip height above the lip's bottom and covers the rest. At height 64 with
    // lip 6, the face spans 9 to 61 and the lip shows from 3 to 9.
    painter.Fill(RoundRect(Vector2(inset + 2.0f, inset + 2.0f + lip), s - inset - 2.0f, radius - 2.0f), face);
    // The band is 0.8 times the radius minus 4 tall, 8.8 for radius 16, so it needs a radius above
    // 5.
    const float glossLow = s.y - inset - 2.0f - radius * 0.8f, glossHigh = s.y - inset - 6.0f;
    painter.Fill(RoundRect(Vector2(radius * 0.6f, glossLow), Vector2(s.x - radius * 0.6f, glossHigh),
                           (glossHigh - glossLow) * 0.5f),
                 ColorTools::WithAlpha(Color(1.0f), 0.35f));
    const int side = Ceil(radius + inset + 2.0f) + 1;
    return {painter.Finish(), side, side, side + Ceil(lip), side};
}

PixelImage Circle(int diameter, Color color) {
    const float r = static_cast<float>(diameter) * 0.5f;
    SpritePainter painter(diameter, diameter, Vector2(static_cast<float>(diameter)));
    painter.Fill([r](Vector2 p) { return Sdf::Circle(p, Vector2(r), r - 1.0f); }, color);
    return painter.Finish();
}

NineSlice SoftShadow(Vector2Int size, float radius, float blur, float opacity) {
    const Vector2 s(size);
    SpritePainter painter(size.x, size.y, s);
    // The solid shape shrinks to make this room: blur 6 takes 13 pixels from each side.
    const float inset = blur * 2.0f + 1.0f;  // the falloff has room inside the image
    painter.Blur(RoundRect(Vector2(inset), s - inset, radius), blur, Color(0, 0, 0, opacity));
    const int border = Ceil(inset + radius + blur) + 1;
    return {painter.Finish(), border, border, border, border};
}

}  // namespace SpriteArt
