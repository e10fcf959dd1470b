#pragma once
// The stored form of a moment: "YYYY-MM-DD HH:MM:SS", a UTC time to the second with no zone marker. It is
// written and read by this code alone, never by a locale, so the text reads back to the same second on every
// platform.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DateText {

// Seconds since 1970-01-01 00:00 UTC as text; moments outside the years 0000 to 9999 are clamped to them.
std::string Format(std::int64_t unixSeconds);
// The moment the text names, or none when it is not exactly of the form Format writes (a real date).
std::optional<std::int64_t> Parse(std::string_view text);

}  // namespace DateText
