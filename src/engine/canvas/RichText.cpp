/*
 * Splits a label's text into characters with an optional colour. FindTags collects well-formed
 * tags and keeps just the paired ones, in text order; Parse then walks the text beside that list,
 * using a stack of colours so that the innermost open tag wins. Whatever is not in the list comes
 * out as ordinary characters.
 */
#include "engine/canvas/RichText.h"

#include <optional>

#include "engine/canvas/Utf8.h"

namespace RichText {

namespace {

struct Tag {
    std::size_t begin;  // index of '<'
    std::size_t end;    // one past '>'
    bool closing;
    Color color;
    bool matched = false;
};

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Folds only the first argument, so the second must be given in lower case.
bool EqualsIgnoreCase(std::u32string_view text, std::string_view ascii) {
    if (text.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c != static_cast<char32_t>(ascii[i])) return false;
    }
    return true;
}

std::optional<Tag> ReadTag(std::u32string_view body, std::size_t begin, std::size_t end) {
    if (EqualsIgnoreCase(body, "/color")) return Tag{begin, end, true, Color(1.0f)};
    if (body.size() < 6 || !EqualsIgnoreCase(body.substr(0, 6), "color=")) return std::nullopt;
    std::u32string_view value = body.substr(6);
    // The length test stops a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    Color color;
    if (!ParseColor(value, color)) return std::nullopt;
    return Tag{begin, end, false, color};
}

std::vector<Tag> FindTags(const std::u32string& text) {
    std::vector<Tag> tags;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        std::size_t close = i + 1;
        while (close < text.size() && text[close] != '>' && text[close] != '<') ++close;
        // The scan also stops at another '<', so in "a<b<color=#fff>" the first bracket is given
        // up and the tag after it is still found.
        if (close >= text.size() || text[close] != '>') continue;
        const std::u32string_view body(text.data() + i + 1, close - i - 1);
        if (auto tag = ReadTag(body, i, close + 1)) {
            tags.push_back(*tag);
            // The loop's own increment then steps past the '>'.
            i = close;
        }
    }
    // Pair each closing tag with the latest unpaired opening one.
    std::vector<std::size_t> open;
    // In "<color=#f00>a<color=#0f0>b</color>" the closing tag pairs with the second opening one,
    // and the first is left unmatched and shown as text.
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (!tags[k].closing) {
            open.push_back(k);
        } else if (!open.empty()) {
            tags[open.back()].matched = tags[k].matched = true;
            open.pop_back();
        }
    }
    // Parse depends on this: with only nested pairs left, its colour stack is never empty at a
    // closing tag.
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

}  // namespace

bool ParseColor(std::u32string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::u32string_view hex = text.substr(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const int perChannel = n <= 4 ? 1 : 2;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Runs three or four times; without alpha digits the fourth channel keeps its 1.
    for (std::size_t c = 0; c < n / perChannel; ++c) {
        int value = 0;
        for (int k = 0; k < perChannel; ++k) {
            const int digit = HexDigit(hex[c * perChannel + k]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 88 in hex, and f becomes
        // 255.
        channels[c] = static_cast<float>(perChannel == 1 ? value * 17 : value) / 255.0f;
    }
    // Written only once every digit has proved valid, so a failure leaves out as it was.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::vector<StyledChar> Parse(std::string_view utf8, bool richText) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    const std::vector<Tag> tags = richText ? FindTags(text) : std::vector<Tag>{};
    std::vector<Color> colors;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tags are sorted by position, so one cursor is enough.
        if (next < tags.size() && tags[next].begin == i) {
            const Tag& tag = tags[next++];
            if (tag.closing)
                colors.pop_back();
            else
                colors.push_back(tag.color);
            // Jumps over the whole tag, which adds no character to the result.
            i = tag.end;
            continue;
        }
        StyledChar& c = out.emplace_back();
        c.codepoint = text[i++];
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
    }
    return out;
}

}  // namespace RichText
