#pragma once
// The whole content of a file, for tests that check what a program or a store wrote ("" when it cannot be read),
// and a folder of a test's own.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A new empty folder in the temporary directory, named for this call alone: ctest runs each case on its own and
// the whole program shuffled side by side, so a fixed name would be shared by two runs at once.
inline std::filesystem::path NewTempFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}
