#include "engine/core/Json.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Json {

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
    // The library reports some faults (a number too large for a double) by throwing even when asked not to,
    // so one catch covers both kinds.
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end());
        return value;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path + ": read failed";
        return std::nullopt;
    }
    return buffer.str();
}

}  // namespace TextFile
