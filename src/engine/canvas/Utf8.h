#pragma once
// UTF-8 for text that may come from anywhere: malformed bytes (truncated sequences, overlong forms,
// surrogates, values past U+10FFFF) decode as U+FFFD one byte at a time, so any byte string is safe to lay
// out.

#include <string>
#include <string_view>

namespace Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

std::u32string Decode(std::string_view text);
std::string Encode(char32_t codepoint);
std::string Encode(std::u32string_view text);
// Removes the last code point (a whole multi-byte sequence); nothing happens to an empty string.
void PopBack(std::string& text);
std::size_t Length(std::string_view text);

}  // namespace Utf8
