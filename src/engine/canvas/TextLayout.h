#pragma once
// Lays styled characters out in a rectangle: lines broken at '\n' and, when wrapping, where the next
// character would pass the right edge. A line may break after a space or on either side of a CJK character,
// never before closing punctuation (，。！？ ...) nor after opening punctuation (（《“ ...), so Chinese wraps
// anywhere but punctuation stays with its text; a run with no break opportunity (a long word) is cut where it
// overflows. Spaces at a wrapped line's end are not counted. Lines are aligned horizontally, and the block of
// lines vertically, by the alignment.

#include <string>
#include <vector>

#include "engine/canvas/Alignment.h"
#include "engine/canvas/Rect.h"
#include "engine/canvas/RichText.h"

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 30.0f;
    float lineSpacing = 1.0f;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate leaves out the lines that do not fit the rectangle's height entirely.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    Color color{1.0f};
};

struct PlacedGlyph {
    char32_t codepoint;
    Rect box;    // in the rectangle's space
    Rect atlas;  // texels of the font atlas
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // blank glyphs (spaces) are left out
    std::vector<std::u32string> lines;
    // Width of the widest line and height of the block of lines.
    Vector2 size{0.0f};
};

TextLayoutResult LayoutText(const std::vector<StyledChar>& text, const Rect& area, const TextSettings& settings);
