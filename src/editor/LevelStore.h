#pragma once
// The editor's store of level assets: an asset path (filePath + levelID) names a level file in one folder.
// The folder part of filePath stands for that folder; the file is the last part of filePath, the levelID and
// ".json" ("Assets/Datas/LevelDatas/Level_Hard" + "12" -> <folder>/Level_Hard12.json).
//
// What reaches a path is checked: levelID is 1 to 9 digits, the file-name part of filePath is letters,
// digits, '_' and '-', so no name can leave the folder. A save writes a temporary file and renames it over
// the old one (a crash leaves the old file or the new, never a torn one), and an existing file is replaced
// only after ConfirmReplace named that very file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/LevelEditor.h"
#include "level/LevelDatabase.h"

class LevelStore final : public LevelAssetStore {
public:
    static constexpr std::size_t kMaxLevelIdDigits = 9;

    LevelStore(std::filesystem::path folder, const LevelDatabase& catalogues);

    // <user data folder>/levels; nothing when the environment names no data folder.
    static std::optional<std::filesystem::path> DefaultFolder();
    static bool IsValidLevelId(std::string_view levelID);

    const std::filesystem::path& folder() const { return folder_; }
    // The file of an asset path, or nothing with the reason.
    std::optional<std::filesystem::path> FileFor(const std::string& filePath, const std::string& levelID,
                                                 std::string& error) const;
    bool Exists(const std::string& filePath, const std::string& levelID) const;
    // Lets the next save of exactly this asset replace the file that is there.
    void ConfirmReplace(const std::string& filePath, const std::string& levelID);

    bool Store(const std::string& filePath, const std::string& levelID, const Level& level,
               std::string& error) override;

private:
    std::filesystem::path folder_;
    const LevelDatabase& catalogues_;
    std::optional<std::filesystem::path> confirmed_;
};
