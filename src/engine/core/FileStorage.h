#pragma once
// Storage in one file of a directory. A save writes a temporary file beside the real one, flushes it to the
// disk, renames it over the real file and flushes the directory: a crash at any point leaves either the old
// file or the new one, never a torn one. Each save's temporary file gets a fresh name ("<name>.tmp.XXXXXX"),
// made so that no link planted in the directory can redirect the write. A temporary file left by an
// interrupted save is never read; the next load removes it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileCalls.h"
#include "engine/core/Storage.h"

class FileStorage final : public Storage {
public:
    static constexpr const char* kTempSuffix = ".tmp";

    explicit FileStorage(std::filesystem::path directory, std::string fileName = "prefs.json",
                         FileCalls& calls = FileCalls::Real());

    // $XDG_DATA_HOME/lotescape (an absolute XDG_DATA_HOME only), else $HOME/.local/share/lotescape; nothing
    // when neither variable gives a place.
    static std::optional<std::filesystem::path> DefaultDirectory();

    const std::filesystem::path& path() const { return file_; }
    // Temporary files of interrupted saves (also the fixed "<name>.tmp" of earlier versions).
    std::vector<std::filesystem::path> Leftovers() const;

    std::string Describe() const override { return file_.string(); }
    // Creates the directory when it is missing, so a later save has a place to go, and removes the leftovers.
    StorageRead Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    // Renames the file to "<name>.corrupt" (or ".corrupt.1", ".corrupt.2", ... when earlier copies exist).
    bool SetAside(std::string& where, std::string& error) override;

private:
    std::filesystem::path directory_;
    std::filesystem::path file_;
    FileCalls& calls_;
};
