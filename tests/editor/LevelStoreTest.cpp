/*
 * Saves a small level through the fixture's `store` and checks the result twice: in the value
 * Store returns and in what then lies in the `levels` folder on disk. Between them the tests cover
 * which ids and asset paths are refused, when a file already there may be replaced, and that a
 * save does not write through a symbolic link. Replacing takes two calls in order: ConfirmReplace
 * for that very asset, then Store.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EditorFixture.h"
#include "engine/core/Log.h"

using editortest::Catalogues;
using editortest::EditorTest;
using editortest::ReadText;
namespace fs = std::filesystem;

namespace {

Level SmallLevel() {
    Level level(Vector2(9, 9));
    level.movableObjects.emplace_back(Catalogues().GetMovableObject(0), Vector2(1.5f, 2.5f), 0, true);
    return level;
}

TEST_F(EditorTest, HostileLevelIdsAndFilePathsAreRefused) {
    // The explicit length keeps the zero byte: built from the bare literal, the string would end
    // at "12", which is a valid id.
    const std::string nul("12\0", 3);
    for (const std::string& id :
         {std::string("../x"), std::string("/etc/x"), std::string(""), nul, std::string("1a"), std::string("-1"),
          std::string("１２"), std::string("1234567890"), std::string("12/"), std::string(" 12")}) {
        std::string error;
        EXPECT_FALSE(store->Store(LevelEditor::kDefaultFilePath, id, SmallLevel(), error)) << id;
        EXPECT_FALSE(error.empty()) << id;
    }
    for (const std::string& path : {std::string("Assets/.."), std::string("a/b/../.."), std::string("Level Hard"),
                                    std::string("/etc/passwd\n")}) {
        std::string error;
        EXPECT_FALSE(store->Store(path, "1", SmallLevel(), error)) << path;
    }
    // The folder may be absent or empty; exists is asked first because is_empty throws on a path
    // that is not there.
    EXPECT_FALSE(fs::exists(folder / "levels") && !fs::is_empty(folder / "levels"));
    EXPECT_TRUE(LevelStore::IsValidLevelId("0"));
    // Nine digits are the longest id tried that passes; the ten digits in the list above are
    // refused.
    EXPECT_TRUE(LevelStore::IsValidLevelId("123456789"));
}

TEST_F(EditorTest, AnExistingFileIsReplacedOnlyAfterConfirmation) {
    std::string error;
    ASSERT_TRUE(store->Store(LevelEditor::kDefaultFilePath, "12", SmallLevel(), error)) << error;
    const fs::path file = folder / "levels" / "Level_Hard12.json";
    const std::string before = ReadText(file);
    EXPECT_TRUE(store->Exists(LevelEditor::kDefaultFilePath, "12"));

    Level changed = SmallLevel();
    // A different step limit makes the two saves differ in bytes, so comparing the text tells
    // which of them is on disk.
    changed.maxStepRemain = 33;
    EXPECT_FALSE(store->Store(LevelEditor::kDefaultFilePath, "12", changed, error));
    EXPECT_EQ(ReadText(file), before);
    // A confirmation for another asset does not count, and one is spent by the save it allowed.
    store->ConfirmReplace(LevelEditor::kDefaultFilePath, "13");
    EXPECT_FALSE(store->Store(LevelEditor::kDefaultFilePath, "12", changed, error));
    store->ConfirmReplace(LevelEditor::kDefaultFilePath, "12");
    EXPECT_TRUE(store->Store(LevelEditor::kDefaultFilePath, "12", changed, error)) << error;
    EXPECT_NE(ReadText(file), before);
    EXPECT_FALSE(store->Store(LevelEditor::kDefaultFilePath, "12", SmallLevel(), error));

    const auto loaded = LevelLoader::LoadLevel(file.string(), Catalogues());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->maxStepRemain, 33);
    // Nothing but the level file is left in the folder.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder / "levels")) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(EditorTest, ALinkPlantedAtTheTemporaryNameCannotRedirectASave) {
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_directories(folder / "levels");
    // The link bears the level file's name plus `.tmp`. A save that simply opened that name for
    // writing would follow the link and overwrite victim.txt.
    fs::create_symlink(victim, folder / "levels" / "Level_Hard12.json.tmp");

    std::string error;
    ASSERT_TRUE(store->Store(LevelEditor::kDefaultFilePath, "12", SmallLevel(), error)) << error;
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_TRUE(LevelLoader::LoadLevel((folder / "levels" / "Level_Hard12.json").string(), Catalogues()));
}

}  // namespace
