/*
 * Checks line breaking, alignment and glyph placement, then the font data they depend on. Most
 * layout tests build a small font from metrics in memory, with round widths that make each break
 * easy to work out by hand, and pass parsed markup, a rectangle and settings to LayoutText. Others
 * feed damaged metrics to the font loader. The last tests use the real default font and therefore
 * need the baked atlas to have been built.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CanvasFixture.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextLayout.h"
#include "engine/canvas/Utf8.h"
#include "engine/core/Log.h"

namespace {

// Baked at 10 px: Latin letters 5 wide, CJK characters and full-width punctuation 10, a space 3.
std::shared_ptr<Font> TestFont() {
    nlohmann::json glyphs = nlohmann::json::array();
    // Writes one metrics row: the code, the glyph's atlas rectangle, its offset from the pen, and
    // the advance. The offset of -2 lets each box start 2 below the baseline. A blank glyph has an
    // empty rectangle but keeps its advance.
    const auto add = [&](char32_t c, float advance, bool blank = false) {
        glyphs.push_back({static_cast<unsigned>(c), 0, 0, blank ? 0 : advance, blank ? 0 : 10, 0, -2, advance});
    };
    for (char32_t c = 'a'; c <= 'z'; ++c) add(c, 5);
    for (char32_t c : std::u32string(U".,!")) add(c, 3);
    add(' ', 3, true);
    for (char32_t c : std::u32string(U"补充步数随机移除辆车，。“”")) add(c, 10);
    const nlohmann::json metrics = {{"pixelSize", 10},
                                    {"ascent", 8},
                                    {"descent", -2},
                                    {"lineHeight", 12},
                                    {"atlas", {{"width", 64}, {"height", 64}}},
                                    {"box", {0, 0, 8, 8, 1, 0, 10}},
                                    {"white", {0, 0, 2, 2}},
                                    {"glyphs", glyphs}};
    std::string error;
    // On failure the result is null and error holds the reason. This is an EXPECT because the
    // fatal gtest assertions cannot be used in a function that returns a value.
    auto font = Font::FromMetrics(metrics, error);
    EXPECT_TRUE(font) << error;
    return font;
}

std::vector<std::string> Lines(const std::string& text, float width, Alignment alignment = Alignment::UpperLeft) {
    // Built once and shared by every call. The settings hold a bare pointer to it, so it has to
    // outlive the layout.
    static const auto font = TestFont();
    TextSettings s;
    s.font = font.get();
    s.fontSize = 10;
    s.alignment = alignment;
    const TextLayoutResult r = LayoutText(RichText::Parse(text), Rect{0, 0, width, 200}, s);
    std::vector<std::string> lines;
    for (const auto& line : r.lines) lines.push_back(Utf8::Encode(line));
    return lines;
}

using L = std::vector<std::string>;

}  // namespace

// At width 45, four characters take 40 and a fifth would make 50. In the last case the break falls
// inside the coloured run, and the tags themselves take up no width.
TEST(TextLayout, WrapsChineseBetweenAnyTwoCharacters) {
    EXPECT_EQ(Lines("补充步数随机移除", 45), (L{"补充步数", "随机移除"}));
    EXPECT_EQ(Lines("补充步数随机移除", 1000), (L{"补充步数随机移除"}));
    EXPECT_EQ(Lines("补充<color='#0062ff'>步数</color>随机", 30), (L{"补充步", "数随机"}));
}

// In the first case three ideographs fill the 30 units and the comma would open the next line. In
// the second, the quote would still fit at exactly 30 but goes down with the character it
// introduces.
TEST(TextLayout, KeepsPunctuationWithItsText) {
    // "，" may not start a line: the character before it moves down with it.
    EXPECT_EQ(Lines("补充步，随机", 30), (L{"补充", "步，随", "机"}));
    // An opening quote may not end a line.
    EXPECT_EQ(Lines("补充“步”", 30), (L{"补充", "“步”"}));
    // Nowhere to break at all: the punctuation hangs past the edge instead of starting a line.
    EXPECT_EQ(Lines("补，", 10), (L{"补，"}));
}

// "abc def" takes 15 + 3 + 15 = 33 of 40, and the space at a break is left out of both lines. At
// width 25, "abc", a space and one ideograph need 28, so the break comes at the space. Two
// newlines in a row leave an empty line.
TEST(TextLayout, WrapsLatinAtSpacesAndCutsWordsLongerThanALine) {
    EXPECT_EQ(Lines("abc def ghi", 40), (L{"abc def", "ghi"}));
    EXPECT_EQ(Lines("abcdefghij", 20), (L{"abcd", "efgh", "ij"}));
    EXPECT_EQ(Lines("abc 补充", 25), (L{"abc", "补充"}));
    EXPECT_EQ(Lines("one\ntwo\n\nfour", 1000), (L{"one", "two", "", "four"}));
}

TEST(TextLayout, AlignsLinesAndTheBlock) {
    const auto font = TestFont();
    TextSettings s;
    s.font = font.get();
    s.fontSize = 20;  // twice the baked size: every metric doubles
    s.alignment = Alignment::MiddleCenter;
    // Each letter is 10 wide at this size, so the pair takes 20 and starts at (100 - 20) / 2 = 40.
    const TextLayoutResult r = LayoutText(RichText::Parse("ab"), Rect{0, 0, 100, 100}, s);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(r.size.x, 20);
    EXPECT_FLOAT_EQ(r.size.y, 20);  // (ascent - descent) x 2
    EXPECT_FLOAT_EQ(r.glyphs[0].box.x, 40);
    // Block centred: top at 60, baseline 16 below it, glyph boxes start 4 below the baseline.
    EXPECT_FLOAT_EQ(r.glyphs[0].box.y, 60 - 16 - 4);
    EXPECT_FLOAT_EQ(r.glyphs[1].box.x, 50);

    s.alignment = Alignment::LowerRight;
    const TextLayoutResult right = LayoutText(RichText::Parse("ab\na"), Rect{0, 0, 100, 100}, s);
    // Newlines produce no glyph, so index 2 is the letter on the second line: 10 wide and ending
    // at the right edge.
    EXPECT_FLOAT_EQ(right.glyphs[2].box.x, 90);
    // The first line adds the full line height of 24, the last just its ascent and descent, 20.
    EXPECT_FLOAT_EQ(right.size.y, 24 + 20);
}

// Two lines need 12 + 10 = 22 and fit into 25; a third would need 34. At a height of 5 not even
// one line of 10 fits, so nothing is left.
TEST(TextLayout, TruncateDropsLinesThatDoNotFit) {
    const auto font = TestFont();
    TextSettings s;
    s.font = font.get();
    s.fontSize = 10;
    s.verticalOverflow = VerticalWrapMode::Truncate;
    EXPECT_EQ(LayoutText(RichText::Parse("a\nb\nc"), Rect{0, 0, 100, 25}, s).lines.size(), 2u);
    EXPECT_EQ(LayoutText(RichText::Parse("a\nb\nc"), Rect{0, 0, 100, 5}, s).lines.size(), 0u);
}

// The tag supplies red, green and blue, while the alpha of 0.5 comes from the label, so fading a
// label also fades its coloured parts.
TEST(TextLayout, RichTextColoursOnlyItsCharactersAndKeepsTheLabelsAlpha) {
    const auto font = TestFont();
    TextSettings s;
    s.font = font.get();
    s.color = Color(1, 1, 1, 0.5f);
    const auto r = LayoutText(RichText::Parse("a<color='#0062ff'>b</color>"), Rect{0, 0, 100, 100}, s);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(r.glyphs[1].color, Color(0, 0x62 / 255.0f, 1, 0.5f));
}

// The character is U+9F98, which the test font lacks. Both occurrences must draw the box's atlas
// rectangle, but they share one warning.
TEST(Font, MissingGlyphDrawsTheBoxAndIsLoggedOnce) {
    const auto font = TestFont();
    LogCapture log;
    TextSettings s;
    s.font = font.get();
    s.fontSize = 10;
    const auto r = LayoutText(RichText::Parse("a龘龘"), Rect{0, 0, 100, 100}, s);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[1].atlas, (Rect{0, 0, 8, 8}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsFragment("U+9F98"));
}

TEST(Font, BrokenMetricsAreRefusedWithAReason) {
    struct Case {
        nlohmann::json metrics;
        const char* reason;
    };
    const nlohmann::json good = {{"pixelSize", 10},
                                 {"ascent", 8},
                                 {"descent", -2},
                                 {"lineHeight", 12},
                                 {"atlas", {{"width", 64}, {"height", 64}}},
                                 {"box", {0, 0, 8, 8, 1, 0, 10}},
                                 {"white", {0, 0, 2, 2}},
                                 {"glyphs", nlohmann::json::array()}};
    // Both helpers copy the good metrics and change a single key, so the reported reason can be
    // traced to that change.
    auto without = [&](const char* key) {
        nlohmann::json m = good;
        m.erase(key);
        return m;
    };
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json m = good;
        m[key] = value;
        return m;
    };
    const Case cases[] = {
        {nlohmann::json::array(), "pixelSize"},
        {without("lineHeight"), "lineHeight"},
        {with("pixelSize", 0), "positive"},
        {with("atlas", {{"width", 64}}), "atlas"},
        {with("box", {60, 60, 8, 8, 0, 0, 10}), "box"},
        {with("glyphs", "many"), "glyphs"},
    };
    // The table includes a box that starts at 60 and is 8 wide, which runs past the 64-wide atlas.
    // Refusal means a null font and an error naming the culprit.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Font::FromMetrics(c.metrics, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A bad entry among good ones is skipped, with one warning.
    LogCapture log;
    std::string error;
    // Code 65 is valid. Code 66 claims a width of 500 in a 64-wide atlas, and "x" is no row at
    // all, which makes the two entries counted in the warning.
    auto font =
        Font::FromMetrics(with("glyphs", {{65, 0, 0, 5, 5, 0, 0, 6}, {66, 0, 0, 500, 5, 0, 0, 6}, "x"}), error);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_FALSE(font->HasGlyph('B'));
    EXPECT_TRUE(log.ContainsFragment("2 malformed glyph entries"));
}

TEST(Font, TheBakedAtlasHoldsEveryCharacterOfTheCheckedInList) {
    const auto font = Font::Default();
    ASSERT_TRUE(font) << "the build bakes the atlas (target font_atlas)";
    ASSERT_NE(font->texture(), nullptr);
    std::ifstream in(std::string(LOTESCAPE_SOURCE_DIR) + "/content/fonts/charset.txt");
    std::stringstream all;
    all << in.rdbuf();
    std::string line, missing;
    int checked = 0;
    while (std::getline(all, line)) {
        // Lines starting with '#' are comments in the list; the character '#' itself is covered by
        // the ASCII loop below.
        if (line.empty() || line[0] == '#') continue;
        // The count is raised first and is then nonzero, so the lookup runs for each character.
        // Missing ones are collected, so that a failure names all of them at once.
        for (char32_t c : Utf8::Decode(line))
            if (++checked && !font->HasGlyph(c)) missing += Utf8::Encode(c);
    }
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (!font->HasGlyph(c)) missing += static_cast<char>(c);
    // If the list could not be opened, the loop would check nothing and the next line would pass;
    // this catches that.
    EXPECT_GT(checked, 150);
    EXPECT_EQ(missing, "");
    EXPECT_FALSE(font->Icon("gear").empty());
    // An unknown icon name gives an empty result and not the box.
    EXPECT_TRUE(font->Icon("no such icon").empty());
}

TEST(Text, LabelLaysOutInItsRectangleWithTheDefaultFont) {
    CanvasFixture f;
    RectTransform* rect = CanvasFixture::Box(f.root(), "label", {0, 0}, {120, 200});
    Text* label = rect->gameObject().AddComponent<Text>();
    label->fontSize(40);
    label->text("补充步数<color='#0062ff'>5</color>步");
    ASSERT_TRUE(label->font());
    EXPECT_EQ(label->layout().lines.size(), 2u);  // ideographs 40 wide, three to a line of 120
    std::vector<UIQuad> quads;
    label->Populate(quads);
    // One quad for each of the six visible characters; the tags add none.
    EXPECT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0].texture, label->font()->texture());
    // Setting new text must replace the layout computed above, which had two lines.
    label->text("补充");
    EXPECT_EQ(label->layout().lines.size(), 1u);
    EXPECT_FALSE(label->raycastTarget());
}
