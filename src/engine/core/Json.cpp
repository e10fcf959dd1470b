#include "engine/core/Json.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Json {
namespace {

template <typename Value>
std::optional<Value> ParseAs(std::string_view text, std::string& error) {
    error = NestingProblem(text);
    if (!error.empty()) return std::nullopt;
    // The library reports some faults (a number too large for a double) by throwing even when asked not to,
    // so one catch covers both kinds.
    try {
        Value value = Value::parse(text.begin(), text.end());
        return value;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("invalid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

std::string NestingProblem(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep (at byte " +
                       std::to_string(i) + ")";
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
    return ParseAs<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string& error) {
    return ParseAs<nlohmann::ordered_json>(text, error);
}

std::optional<nlohmann::json> ReadFile(const std::string& path, std::string& error) {
    std::optional<std::string> text = TextFile::Read(path, error);
    if (!text) return std::nullopt;
    std::optional<nlohmann::json> value = Parse(*text, error);
    if (!value) error = path + ": " + error;
    return value;
}

}  // namespace Json

namespace TextFile {

std::optional<std::string> Read(const std::string& path, std::string& error) {
    // A folder opens like a file and reads as nothing, which would be reported as an empty file.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // In large reads: a stream copied into a string stream goes a character at a time, which the start of the
    // browser's build, reading every level file, feels.
    std::string bytes;
    std::vector<char> chunk(std::size_t{1} << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = path + ": read failed";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace TextFile
