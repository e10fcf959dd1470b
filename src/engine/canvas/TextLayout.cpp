/*
 * Lays text out in two stages. LineBreaker walks the characters once and returns lines as indices
 * into the text, so that the colour of each character can still be looked up. LayoutText then
 * drops lines that do not fit, aligns the block and each line, and moves a pen along every
 * baseline to place the glyphs. Heights grow upward, so later lines have smaller y.
 */
#include "engine/canvas/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/canvas/Font.h"

namespace {

// Wider than the ideographs: Hangul syllables and fullwidth forms are included, so lines may break
// beside them too.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xE000 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Never at the start of a line.
bool IsClosing(char32_t c) { return IsOneOf(c, U",.!?;:)]}%'\"，。！？；：、）》」』】〉〕…—’”～·"); }
// Never at the end of a line.
bool IsOpening(char32_t c) { return IsOneOf(c, U"([{（《「『【〈〔‘“"); }

// The punctuation rule comes first and wins over the space rule, so a space before a closing
// bracket is no break. In a run of spaces only the end of the run is one.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsClosing(after) || IsOpening(before)) return false;
    if (before == ' ') return after != ' ';
    return IsCjk(before) || IsCjk(after);
}

struct Line {
    std::vector<std::size_t> items;  // indices into the text
    float width = 0.0f;
};

// Holds references to the text and font, which must outlive it. Run moves the lines out, so it is
// good for one call.
class LineBreaker {
public:
    LineBreaker(const std::vector<StyledChar>& text, const Font& font, float scale, float maxWidth)
        : text_(text), font_(font), scale_(scale), maxWidth_(maxWidth) {}

    std::vector<Line> Run() {
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char32_t c = text_[i].codepoint;
            if (c == '\n') {
                Finish();
                continue;
            }
            // Other control characters are dropped and take no width.
            if (c < 0x20 && c != '\t') continue;
            if (Overflows(i)) WrapBefore(At(i));
            Append(i);
        }
        Finish();
        return std::move(lines_);
    }

private:
    char32_t At(std::size_t index) const { return text_[index].codepoint == '\t' ? U' ' : text_[index].codepoint; }
    float Advance(std::size_t index) const { return font_.GetGlyph(At(index)).advance * scale_; }

    bool Overflows(std::size_t index) const {
        // An empty line never overflows, so a character wider than the rectangle still gets
        // placed. Spaces never force a wrap, because Finish trims them at the end. The small
        // tolerance keeps rounding from wrapping text that fits exactly.
        return !line_.items.empty() && At(index) != ' ' && line_.width + Advance(index) > maxWidth_ + 1e-3f;
    }

    // Ends the line before c if a break may go there, else at the line's last break opportunity (carrying
    // what follows over); with none at all, ends it here anyway, except before closing punctuation, which
    // rather hangs past the edge than starts a line.
    void WrapBefore(char32_t c) {
        if (CanBreakBetween(At(line_.items.back()), c)) {
            Finish();
        } else if (lastBreak_ > 0) {
            // With "hello wor" on the line and "l" overflowing, lastBreak_ is 6: "hello " is
            // finished and trimmed, and "wor" starts the next line. The copy is taken first
            // because resize and Finish discard those items.
            std::vector<std::size_t> rest(line_.items.begin() + static_cast<long>(lastBreak_), line_.items.end());
            line_.items.resize(lastBreak_);
            Finish();
            // The carried part can begin with a space, since a break may fall between a CJK
            // character and a space; it is skipped so the new line is not indented.
            for (std::size_t index : rest)
                if (!(line_.items.empty() && At(index) == ' ')) Append(index);
        } else if (!IsClosing(c)) {
            Finish();
        }
    }

    void Append(std::size_t index) {
        if (!line_.items.empty() && CanBreakBetween(At(line_.items.back()), At(index)))
            lastBreak_ = line_.items.size();
        line_.items.push_back(index);
        line_.width += Advance(index);
    }

    // Also runs for each '\n' and once at the end, so blank paragraphs keep an empty line and
    // "ab\n" gives two lines.
    void Finish() {
        while (!line_.items.empty() && At(line_.items.back()) == ' ') line_.items.pop_back();
        line_.width = 0.0f;
        // Summed again because the running width still counts trimmed spaces and characters
        // carried to the next line.
        for (std::size_t index : line_.items) line_.width += Advance(index);
        lines_.push_back(std::move(line_));
        line_ = Line{};
        lastBreak_ = 0;
    }

    const std::vector<StyledChar>& text_;
    const Font& font_;
    float scale_;
    float maxWidth_;
    std::vector<Line> lines_;
    Line line_;
    // Number of items before the latest break opportunity. 0 means there is none, as a break needs
    // an item before it.
    std::size_t lastBreak_ = 0;
};

}  // namespace

TextLayoutResult LayoutText(const std::vector<StyledChar>& text, const Rect& area, const TextSettings& s) {
    TextLayoutResult result;
    if (!s.font || text.empty()) return result;
    const Font& font = *s.font;
    const float scale = s.fontSize / font.pixelSize();
    const float maxWidth =
        s.horizontalOverflow == HorizontalWrapMode::Wrap ? area.width : std::numeric_limits<float>::infinity();
    std::vector<Line> lines = LineBreaker(text, font, scale, maxWidth).Run();

    const float lineHeight = font.lineHeight() * scale * s.lineSpacing;
    const float glyphHeight = (font.ascent() - font.descent()) * scale;
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        const float room = area.height - glyphHeight;
        const std::size_t fit =
            room < 0.0f ? 0 : static_cast<std::size_t>(std::floor(room / lineHeight + 1e-4f)) + 1;
        if (lines.size() > fit) lines.resize(fit);
    }
    if (lines.empty()) return result;

    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + glyphHeight;
    // Top edge of the block. For an area from 0 to 100, a block of 60 and fraction 0.5 it is 0 +
    // 60 + 20 = 80.
    const float blockTop = area.y + blockHeight + (area.height - blockHeight) * VerticalFraction(s.alignment);
    float widest = 0.0f;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        widest = std::max(widest, line.width);
        const float baseline = blockTop - font.ascent() * scale - static_cast<float>(k) * lineHeight;
        float pen = area.x + (area.width - line.width) * HorizontalFraction(s.alignment);
        std::u32string& lineText = result.lines.emplace_back();
        for (std::size_t index : line.items) {
            const StyledChar& ch = text[index];
            const char32_t c = ch.codepoint == '\t' ? U' ' : ch.codepoint;
            lineText.push_back(c);
            const Glyph& g = font.GetGlyph(c);
            if (g.atlas.width > 0.0f && g.atlas.height > 0.0f) {
                PlacedGlyph& placed = result.glyphs.emplace_back();
                placed.codepoint = c;
                placed.box = {pen + g.offset.x * scale, baseline + g.offset.y * scale, g.atlas.width * scale,
                              g.atlas.height * scale};
                placed.atlas = g.atlas;
                // Markup replaces the colour but its alpha is multiplied by the label's, so fading
                // the label fades marked characters as well.
                placed.color = ch.hasColor ? Color(Vector3(ch.color), ch.color.w * s.color.w) : s.color;
            }
            // Outside the test above, so blank glyphs still take up their width.
            pen += g.advance * scale;
        }
    }
    result.size = {widest, blockHeight};
    return result;
}
