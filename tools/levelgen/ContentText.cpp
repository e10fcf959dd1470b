/*
 * Turns a JSON object into text with a line per field, and writes text to disk. An array counts as
 * a list of records when its first element is an object or array; an empty or plain one stays on
 * its field's line.
 */
#include "ContentText.h"

#include <cstdio>
#include <fstream>

std::string ContentText(const nlohmann::ordered_json& root) {
    if (!root.is_object()) return root.dump();
    std::string out = "{\n";
    size_t field = 0;
    for (const auto& [key, value] : root.items()) {
        out += "  " + nlohmann::ordered_json(key).dump() + ": ";
        if (value.is_array() && !value.empty() && value.front().is_structured()) {
            out += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                out += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += value.dump();
        }
        out += ++field < root.size() ? ",\n" : "\n";
    }
    return out + "}";
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Closing flushes what is still buffered, so a write that fails this late also shows in the
    // state tested below.
    out.close();
    if (!out) std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}
