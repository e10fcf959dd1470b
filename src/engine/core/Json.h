#pragma once
// JSON and text-file reading with errors reported as text, never thrown: content and stored files may be broken
// or hostile, and the game must go on with a clear log line.
//
// Nesting is bounded before the text is parsed: describing, copying, comparing or writing a value recurses
// once per level of nesting, so a file of a few hundred kilobytes of brackets would overflow the stack of
// whoever looked at it. No file of ours nests deeper than a handful of levels; past kMaxDepth the text is
// refused as a whole, whatever reads it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Json {

// Arrays and objects inside each other, counting the outermost; deeper text is refused.
inline constexpr int kMaxDepth = 64;

// Empty when the text nests no deeper than kMaxDepth, else the reason with the byte where it goes too deep.
// Looks only at brackets outside strings; whether the text is JSON at all is the parser's to say.
std::string NestingProblem(std::string_view text);

// Parses text; on failure returns nothing and sets error to a one-line reason with the byte position
// ("invalid JSON: ..." or the nesting problem).
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
// The same, keeping the members in the order of the text (for tools that write the file back).
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string& error);

// Reads a whole file and parses it; errors name the file.
std::optional<nlohmann::json> ReadFile(const std::string& path, std::string& error);

}  // namespace Json

namespace TextFile {

// Reads a whole file as bytes; on failure returns nothing and sets error naming the file and the cause.
std::optional<std::string> Read(const std::string& path, std::string& error);

}  // namespace TextFile
