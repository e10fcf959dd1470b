/*
 * Loads the game's content from a throwaway copy of the shipped folder after overwriting chosen
 * JSON files with far too deeply nested arrays. A broken level database makes the whole load fail,
 * while broken tuning, tutorial or level files are logged and left out. The copy is made before
 * each test, so a test spoils files first, then starts capturing the log, then loads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "scenes/GameContent.h"

namespace fs = std::filesystem;

namespace {

// The brackets balance, so the text is well-formed JSON and only its depth, 50000 against a limit
// of 64, gives a reason to refuse it.
const std::string kDeep = std::string(50000, '[') + std::string(50000, ']');

// A copy of the shipped content folder whose files a test may spoil.
class GameContentTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lotescape-content-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the folder can be read from the
        // pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::copy(std::string(LOTESCAPE_SOURCE_DIR) + "/content", folder, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Spoil(const std::string& file) const { std::ofstream(folder / file, std::ios::trunc) << kDeep; }

    fs::path folder;
};

}  // namespace

TEST_F(GameContentTest, ADeeplyNestedDatabaseStopsTheStartWithTheReason) {
    Spoil("levels/database.json");
    LogCapture log;
    EXPECT_FALSE(GameContent::Load(folder.string()));
    EXPECT_TRUE(log.ContainsFragment((folder / "levels/database.json").string() +
                                     ": database refused: arrays and objects nested more than 64 deep"));
    EXPECT_TRUE(log.ContainsFragment("the game cannot start"));
}

TEST_F(GameContentTest, DeeplyNestedTuningTutorialsAndLevelsAreLeftOutAndTheGameStarts) {
    for (const char* file : {"tuning/game_configurations.json", "tuning/cars.json", "tutorials/tutorials.json",
                             "levels/main/main_0_v0.json"})
        Spoil(file);
    LogCapture log;
    const std::optional<GameContent> content = GameContent::Load(folder.string());
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->configurations.collisionData.empty());
    EXPECT_TRUE(content->tutorials.tutorials.empty());
    // Four spoiled files give five errors, because the refused level file is reported once itself
    // and once more as a dropped variant.
    EXPECT_EQ(log.Count(LogLevel::Error), 5) << "one line per file and one for the variant the database drops";
    for (const std::string& line :
         {(folder / "tuning/game_configurations.json").string() + ": tuning refused: arrays and objects nested",
          (folder / "tuning/cars.json").string() + ": car tuning refused: arrays and objects nested",
          (folder / "tutorials/tutorials.json").string() + ": no tutorial list: arrays and objects nested",
          std::string("main/main_0_v0.json: level refused: arrays and objects nested")})
        EXPECT_TRUE(log.ContainsFragment(line)) << line;
}
