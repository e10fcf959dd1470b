/*
 * Checks the parser that turns colour markup into styled characters, and the UTF-8 decoding
 * beneath it. The parser tests feed in a string and reduce the result to plain text, and where
 * needed to one letter per character for its colour, so that a table row can state both. The rule
 * throughout is that malformed input is not thrown away: bad tags appear as text and bad bytes as
 * replacement characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/RichText.h"
#include "engine/canvas/Utf8.h"

namespace {

// Drops the styling and encodes the characters back to UTF-8, so literal tags that survived
// parsing can be compared with the source text.
std::string Shown(const std::vector<StyledChar>& chars) {
    std::u32string text;
    for (const StyledChar& c : chars) text.push_back(c.codepoint);
    return Utf8::Encode(text);
}

// Each character as 'x' when uncoloured, 'B' for #0062ff, 'R' for red, '?' for anything else.
std::string Colours(const std::vector<StyledChar>& chars) {
    // One letter for each character, not each byte: the first case has six characters, of which
    // the fifth is blue, giving "xxxxBx".
    std::string out;
    for (const StyledChar& c : chars) {
        if (!c.hasColor)
            out += 'x';
        else if (c.color == Color(0, 0x62 / 255.0f, 1, 1))
            out += 'B';
        else if (c.color == Color(1, 0, 0, 1))
            out += 'R';
        else
            out += '?';
    }
    return out;
}

}  // namespace

// The colour may be bare or in either kind of quote, tag names ignore case, and three, six or
// eight hex digits are accepted. In the nested case the inner closing tag brings back the outer
// red, hence "RBRx".
TEST(RichText, ColourTagsInEveryAcceptedSpelling) {
    struct Case {
        const char* markup;
        const char* shown;
        const char* colours;
    };
    const Case cases[] = {
        {"补充步数<color='#0062ff'>5</color>步", "补充步数5步", "xxxxBx"},
        {"a<color=#0062ff>b</color>c", "abc", "xBx"},
        {"a<color=\"#0062ff\">b</color>c", "abc", "xBx"},
        {"<COLOR=#f00>r</Color>", "r", "R"},
        {"<color=#ff0000ff>r</color>", "r", "R"},
        {"<color=#f00>r<color=#0062ff>b</color>r</color>x", "rbrx", "RBRx"},
    };
    for (const Case& c : cases) {
        const auto chars = RichText::Parse(c.markup);
        EXPECT_EQ(Shown(chars), c.shown) << c.markup;
        EXPECT_EQ(Colours(chars), c.colours) << c.markup;
    }
}

// A tag takes effect when it is well formed and has its partner; otherwise its characters stay. In
// the case with two opening brackets the first is plain text and the tag after it still works,
// leaving "<x". With one closing tag too many, the first closes the colour and the second is
// shown.
TEST(RichText, HostileOrBrokenMarkupIsShownAsText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#0062ff>unclosed", "<color=#0062ff>unclosed"},
        {"stray</color>", "stray</color>"},
        {"<color=blue>x</color>", "<color=blue>x</color>"},
        {"<color='#0062ff>x</color>", "<color='#0062ff>x</color>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x</color>"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"a < b > c", "a < b > c"},
        {"<<color=#f00>x</color>", "<x"},
        {"<color=#f00", "<color=#f00"},
        {"<", "<"},
        {"</color></color><color=#f00>", "</color></color><color=#f00>"},
        {"<color=#f00>a</color></color>", "a</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(RichText::Parse(c.markup)), c.shown) << c.markup;
}

// Five thousand matched pairs would expose a parser whose stack use or running time grows badly
// with nesting.
TEST(RichText, DeeplyNestedAndMalformedBytesNeverBreakParsing) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<color=#f00>";
    deep += "x";
    for (int i = 0; i < 5000; ++i) deep += "</color>";
    EXPECT_EQ(Shown(RichText::Parse(deep)), "x");

    // Both cut sequences are followed directly by a tag, whose '<' must not be swallowed as a
    // continuation byte.
    const std::string bytes = std::string("a\xff\xc3") + "<color=#f00>\xe4\xb8" + "</color>";
    const auto chars = RichText::Parse(bytes);
    EXPECT_EQ(chars.size(), 5u);  // a, two bad bytes, two bad bytes inside the tag
    EXPECT_EQ(chars[1].codepoint, Utf8::kReplacement);
    // The last bad byte is still inside the tag, so it keeps the colour.
    EXPECT_TRUE(chars[4].hasColor);
}

TEST(RichText, OffShowsTagsLiterally) {
    EXPECT_EQ(Shown(RichText::Parse("<color=#f00>x</color>", false)), "<color=#f00>x</color>");
}

// Each rejected byte gives one U+FFFD, so a three-byte surrogate gives three. The overlong and
// out-of-range sequences have well-formed bit patterns and must be refused for the value they
// would decode to.
TEST(Utf8, MalformedSequencesDecodeAsReplacementOneByteAtATime) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"\xe6\x8c\xaa", U"挪"},
        {"\xf0\x9f\x9a\x97", U"\U0001F697"},
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xe6\x8c", U"\uFFFD\uFFFD"},                      // cut short
        {"\x80x", U"\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded);
}

// The last characters take four and three bytes and go in one step each. Stray continuation bytes
// go one at a time, in line with how Decode counts them, and an empty string stays empty.
TEST(Utf8, PopBackRemovesOneWholeCharacter) {
    std::string text = "ab挪\U0001F697";
    Utf8::PopBack(text);
    EXPECT_EQ(text, "ab挪");
    Utf8::PopBack(text);
    EXPECT_EQ(text, "ab");
    std::string broken = "a\x80\x80";
    Utf8::PopBack(broken);
    EXPECT_EQ(broken, "a\x80");
    std::string empty;
    Utf8::PopBack(empty);
    EXPECT_TRUE(empty.empty());
}
