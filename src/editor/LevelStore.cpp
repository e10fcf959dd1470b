/*
 * Maps an asset path and a levelID to one JSON file in a single folder and writes levels there.
 * Lookup, confirmation and saving resolve the path through FileFor, so they agree on which file is
 * meant. ConfirmReplace records a path that the next Store call compares with its own and then
 * forgets.
 */
#include "editor/LevelStore.h"

#include <algorithm>

#include "engine/core/FileStorage.h"
#include "level/LevelLoader.h"

namespace fs = std::filesystem;

namespace {

// An empty name passes, because all_of holds for an empty range; a filePath ending in '/'
// therefore gives a file named by its digits alone, such as 12.json.
bool IsPlainName(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

LevelStore::LevelStore(fs::path folder, const LevelDatabase& catalogues)
    : folder_(std::move(folder)), catalogues_(catalogues) {}

std::optional<fs::path> LevelStore::DefaultFolder() {
    const std::optional<fs::path> data = FileStorage::DefaultDirectory();
    if (!data) return std::nullopt;
    return *data / "levels";
}

bool LevelStore::IsValidLevelId(std::string_view levelID) {
    return !levelID.empty() && levelID.size() <= kMaxLevelIdDigits &&
           std::all_of(levelID.begin(), levelID.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<fs::path> LevelStore::FileFor(const std::string& filePath, const std::string& levelID,
                                            std::string& error) const {
    if (!IsValidLevelId(levelID)) {
        error = "levelID must be 1 to " + std::to_string(kMaxLevelIdDigits) + " digits";
        return std::nullopt;
    }
    // Only the last component counts: "A/Level_Hard" and "B/Level_Hard" with levelID 12 name the
    // same file.
    const std::string prefix = fs::path(filePath).filename().string();
    if (!IsPlainName(prefix)) {
        error = "the file name of '" + filePath + "' may only hold letters, digits, '_' and '-'";
        return std::nullopt;
    }
    return folder_ / (prefix + levelID + ".json");
}

bool LevelStore::Exists(const std::string& filePath, const std::string& levelID) const {
    std::string error;
    const std::optional<fs::path> file = FileFor(filePath, levelID, error);
    std::error_code ec;
    return file && fs::exists(*file, ec);
}

void LevelStore::ConfirmReplace(const std::string& filePath, const std::string& levelID) {
    std::string error;
    // A name that FileFor rejects leaves this empty, which also cancels an earlier confirmation.
    confirmed_ = FileFor(filePath, levelID, error);
}

bool LevelStore::Store(const std::string& filePath, const std::string& levelID, const Level& level,
                       std::string& error) {
    const std::optional<fs::path> file = FileFor(filePath, levelID, error);
    if (!file) return false;
    const bool confirmed = confirmed_ == file;
    // Spent before the check, so a confirmation covers one attempt, even if that attempt names
    // another file or its save fails.
    confirmed_.reset();
    std::error_code ec;
    if (fs::exists(*file, ec) && !confirmed) {
        error = file->string() + " exists; replacing it needs a confirmation";
        return false;
    }
    fs::create_directories(folder_, ec);
    const std::string text = LevelLoader::LevelToJson(level, catalogues_).dump(2) + "\n";
    return FileStorage(folder_, file->filename().string()).Save(text, error);
}
