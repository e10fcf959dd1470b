#pragma once
// Storage in one file of a directory. A save writes a temporary file beside the real one, flushes it to the
// disk, renames it over the real file and flushes the directory: a crash at any point leaves either the old
// file or the new one, never a torn one. A temporary file left by an interrupted save is never read; the next
// save replaces it.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Storage.h"

class FileStorage final : public Storage {
public:
    explicit FileStorage(std::filesystem::path directory, std::string fileName = "prefs.json");

    // $XDG_DATA_HOME/lotescape (an absolute XDG_DATA_HOME only), else $HOME/.local/share/lotescape; nothing
    // when neither variable gives a place.
    static std::optional<std::filesystem::path> DefaultDirectory();

    const std::filesystem::path& path() const { return file_; }
    const std::filesystem::path& tempPath() const { return temp_; }

    std::string Describe() const override { return file_.string(); }
    // Creates the directory when it is missing, so a later save has a place to go.
    StorageRead Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    // Renames the file to "<name>.corrupt" (or ".corrupt.1", ".corrupt.2", ... when earlier copies exist).
    bool SetAside(std::string& where, std::string& error) override;

private:
    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::filesystem::path temp_;
};
