#pragma once
// A label: UTF-8 text (Chinese included) with the colour markup of RichText, laid out in the object's
// rectangle by TextLayout with the font's glyphs. Labels are not raycast targets unless asked, so text over a
// button or the board never swallows a press.

#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextLayout.h"

class Font;

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void text(std::string value);
    int fontSize() const { return fontSize_; }
    void fontSize(int value);
    Alignment alignment() const { return settings_.alignment; }
    void alignment(Alignment value);
    float lineSpacing() const { return settings_.lineSpacing; }
    void lineSpacing(float value);
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void verticalOverflow(VerticalWrapMode value);
    bool supportRichText() const { return richText_; }
    void supportRichText(bool value);
    // The label's font; the default font until one is set.
    const std::shared_ptr<Font>& font();
    void font(std::shared_ptr<Font> value);

    // The layout for the current text, settings and rectangle (recomputed only when one of them changed).
    const TextLayoutResult& layout();
    // Width and height the text needs on one line per paragraph (no wrapping).
    Vector2 preferredSize();

    void Populate(std::vector<UIQuad>& quads) override;

private:
    void Invalidate() { valid_ = false; }

    std::string text_;
    int fontSize_ = 30;
    bool richText_ = true;
    TextSettings settings_;
    std::shared_ptr<Font> font_;
    std::vector<StyledChar> styled_;
    TextLayoutResult layout_;
    Rect layoutArea_;
    Color layoutColor_{1.0f};
    bool valid_ = false;
};
