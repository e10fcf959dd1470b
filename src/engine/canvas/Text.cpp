/*
 * Keeps a cached layout of the label and turns it into one quad per placed glyph. The setters only
 * mark the cache invalid; the work waits until layout() is next called, directly or by Populate.
 * preferredSize lays the text out separately and leaves the cache alone.
 */
#include "engine/canvas/Text.h"

#include "engine/canvas/Font.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"

void Text::text(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Invalidate();
}

void Text::fontSize(int value) {
    fontSize_ = value < 1 ? 1 : value;
    Invalidate();
}

void Text::alignment(Alignment value) {
    settings_.alignment = value;
    Invalidate();
}

void Text::lineSpacing(float value) {
    settings_.lineSpacing = value;
    Invalidate();
}

void Text::horizontalOverflow(HorizontalWrapMode value) {
    settings_.horizontalOverflow = value;
    Invalidate();
}

void Text::verticalOverflow(VerticalWrapMode value) {
    settings_.verticalOverflow = value;
    Invalidate();
}

void Text::supportRichText(bool value) {
    richText_ = value;
    Invalidate();
}

// The default is filled in on first use, so setting a null font brings it back at the next call.
const std::shared_ptr<Font>& Text::font() {
    if (!font_) font_ = Font::Default();
    return font_;
}

void Text::font(std::shared_ptr<Font> value) {
    font_ = std::move(value);
    Invalidate();
}

const TextLayoutResult& Text::layout() {
    const Rect area = rectTransform().rect();
    const Color color = drawColor();
    // The rectangle and the draw colour can change without a call to the setters here, so they are
    // compared with the values last used.
    if (valid_ && area == layoutArea_ && color == layoutColor_) return layout_;
    styled_ = RichText::Parse(text_, richText_);
    // A borrowed pointer that font_ keeps alive. It is out of date between a font change and the
    // next layout, which is why preferredSize sets its own.
    settings_.font = font().get();
    settings_.fontSize = static_cast<float>(fontSize_);
    settings_.color = color;
    layout_ = LayoutText(styled_, area, settings_);
    layoutArea_ = area;
    layoutColor_ = color;
    valid_ = true;
    return layout_;
}

Vector2 Text::preferredSize() {
    TextSettings unwrapped = settings_;
    unwrapped.font = font().get();
    unwrapped.fontSize = static_cast<float>(fontSize_);
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    // The empty rectangle does no harm: with both modes on Overflow it neither wraps nor drops
    // lines, and alignment does not enter into the size.
    return LayoutText(RichText::Parse(text_, richText_), Rect{}, unwrapped).size;
}

void Text::Populate(std::vector<UIQuad>& quads) {
    const TextLayoutResult& result = layout();
    const Font* f = font().get();
    if (!f) return;
    const Vector2 atlas = f->atlasSize();
    for (const PlacedGlyph& g : result.glyphs) {
        UIQuad& quad = quads.emplace_back();
        quad.texture = f->texture();
        quad.color = g.color;
        const Vector2 lo = g.box.min(), hi = g.box.max();
        // Corners run from the lower left through lower right and upper right to upper left; uv
        // must keep the same order.
        quad.position = {lo, Vector2(hi.x, lo.y), hi, Vector2(lo.x, hi.y)};
        // Texel rows run downward, so the glyph's bottom edge is its rectangle's larger y.
        const Vector2 t0 = g.atlas.min(), t1 = g.atlas.max();
        quad.uv = {TexelToUv({t0.x, t1.y}, atlas), TexelToUv({t1.x, t1.y}, atlas), TexelToUv({t1.x, t0.y}, atlas),
                   TexelToUv({t0.x, t0.y}, atlas)};
    }
}
