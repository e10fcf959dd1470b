/*
 * Converts between UTF-8 bytes and code points. Decode, Length and PopBack all step through text
 * with Next, so they agree on where a code point ends and how malformed bytes count. Next needs an
 * index inside the text and moves it by at least one byte, which is what ends their loops.
 */
#include "engine/canvas/Utf8.h"

namespace Utf8 {

namespace {

// Decodes one code point at text[i]; advances i by the bytes used (1 for a malformed byte).
char32_t Next(std::string_view text, std::size_t& i) {
    // char may be signed, and the comparisons and masks below need values from 0 to 255.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length;
    char32_t value;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // Tested before the continuation bytes are read, so a sequence cut short never reads past the
    // end.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            // Skips the lead byte only, so the byte that broke the sequence is decoded by itself:
            // E4 41 gives U+FFFD, then 'A'.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
        value = (value << 6) | (c & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return value;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // There are never more code points than bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

std::string Encode(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += Encode(c);
    return out;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t start = text.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte.
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    // Tells whether the sequence at start reaches exactly the end. For "a" followed by E4 BD,
    // probe stops one byte short, so only BD is removed.
    std::size_t probe = start;
    Next(text, probe);
    // A malformed tail decodes byte by byte; then only the last byte goes.
    text.erase(probe == text.size() ? start : text.size() - 1);
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) Next(text, i);
    return count;
}

}  // namespace Utf8
