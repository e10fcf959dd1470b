#pragma once
// JSON and text-file reading with errors reported as text, never thrown: content and stored files may be broken
// or hostile, and the game must go on with a clear log line.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Json {

// Parses text; on failure returns nothing and sets error to a one-line reason with the byte position.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

// Reads a whole file and parses it; errors name the file.
std::optional<nlohmann::json> ReadFile(const std::string& path, std::string& error);

}  // namespace Json

namespace TextFile {

// Reads a whole file as bytes; on failure returns nothing and sets error naming the file and the cause.
std::optional<std::string> Read(const std::string& path, std::string& error);

}  // namespace TextFile
