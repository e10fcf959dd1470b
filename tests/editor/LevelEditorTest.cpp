/*
 * Checks how LevelEditor turns the objects under its two parents into a level and saves it. A
 * child's name selects its definition and its world transform gives the record's position and
 * angle; SaveLevel then passes the built level to the store and reports success only if it was
 * written. The last test covers the switch between the game canvas and the editor.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using editortest::Catalogues;
using editortest::EditorTest;

namespace {

TEST_F(EditorTest, NamesPickTheirDefinitions) {
    struct Case {
        const char* name;
        int index;  // -1: a new, empty definition
    };
    // The cases fit a choice by the third character: the 5 in "3x5 car" gives 0, the 6 in "ab6"
    // gives 1 and the 9 in "xx9 long" gives 2, while a lone "9" is too short to have one.
    for (const Case& c :
         {Case{"3x5 car", 0}, Case{"ab6", 1}, Case{"xx9 long", 2}, Case{"9", -1}, Case{"car", -1}, Case{"", -1}}) {
        const auto definition = editor->MovableDefinition(c.name);
        // An unknown name still gives a definition, never null; it is one the catalogue does not
        // hold, so IndexOf returns -1.
        ASSERT_NE(definition, nullptr) << c.name;
        EXPECT_EQ(Catalogues().IndexOf(definition.get()), c.index) << c.name;
        if (c.index < 0) {
            EXPECT_TRUE(definition->name.empty()) << c.name;
        }
    }
    // Here the first letter is enough and its case counts: "Bollard" gives 0, "bollard" nothing.
    for (const Case& c : {Case{"Bollard", 0}, Case{"C", 1}, Case{"Fire", 2}, Case{"M1", 3}, Case{"R", 4},
                          Case{"Trash", 5}, Case{"bollard", -1}, Case{"", -1}, Case{"X", -1}}) {
        const auto definition = editor->ObstacleDefinition(c.name);
        ASSERT_NE(definition, nullptr) << c.name;
        EXPECT_EQ(Catalogues().IndexOf(definition.get()), c.index) << c.name;
    }
    // The names the editor itself hands out have to lead back to the same definitions, or its own
    // pieces would be saved as empty ones.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(editor->MovableDefinition(LevelEditor::MovableName(i)),
                  editor->movableObjects[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(editor->ObstacleDefinition(LevelEditor::ObstacleName(i)),
                  editor->obstacles[static_cast<size_t>(i)]);
}

TEST_F(EditorTest, SaveRecordsWorldPositionsAndWholeYaws) {
    editor->size = {12, 20};
    AddChild(true, "3x9 car", {1.5f, 0.0f, 4.5f}, 270.0f);
    // -90 and 270 are the same turn, and both have to be recorded as 270.
    AddChild(true, "3x5 car", {6.5f, 0.0f, 10.5f}, -90.0f);
    // A length of 6 is even, so the centre lies on a cell edge: 17 ± 3 covers 14 to 20, up to the
    // lot's end.
    AddChild(true, "3x6 car", {10.5f, 0.0f, 17.0f}, 180.0f);
    AddChild(false, "Bollard", {4.5f, 0.0f, 0.5f}, 90.0f);
    const Level level = editor->BuildLevel();
    EXPECT_EQ(level.size, Vector2(12, 20));
    ASSERT_EQ(level.movableObjects.size(), 3u);
    // Records follow the order in which the children were added, which the indices below depend
    // on.
    const MovableObjectData& first = level.movableObjects[0];
    EXPECT_EQ(first.element, editor->movableObjects[2]);
    EXPECT_EQ(first.position, Vector2(1.5f, 4.5f));
    EXPECT_EQ(first.angle, 270);
    EXPECT_TRUE(first.isDefault);
    EXPECT_EQ(level.movableObjects[1].angle, 270);
    EXPECT_EQ(level.movableObjects[2].angle, 180);
    ASSERT_EQ(level.obstacles.size(), 1u);
    EXPECT_EQ(level.obstacles[0].element, editor->obstacles[0]);
    EXPECT_EQ(level.obstacles[0].angle, 90);
    EXPECT_TRUE(level.obstacles[0].isDefault);
}

TEST_F(EditorTest, SavingNoChildrenGivesEmptyArrays) {
    editor->levelID = "7";
    const Level level = editor->BuildLevel();
    EXPECT_TRUE(level.movableObjects.empty());
    EXPECT_TRUE(level.obstacles.empty());
    LogCapture log;
    EXPECT_TRUE(editor->SaveLevel());
    // The refused saves below look for the absence of this same text; if the message changes,
    // change it there too, or those checks pass without testing anything.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "保存成功"));
    EXPECT_TRUE(std::filesystem::exists(folder / "levels" / "Level_Hard7.json"));
}

// A refused save says why and never claims success.
TEST_F(EditorTest, RefusedSaveDoesNotReportSuccess) {
    editor->levelID = "../x";
    LogCapture log;
    EXPECT_FALSE(editor->SaveLevel());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "保存成功"));
    EXPECT_TRUE(log.ContainsFragment("digits"));
    // A valid id again, so that only the missing store can make the next save fail.
    editor->levelID = "3";
    editor->assetStore = nullptr;
    EXPECT_FALSE(editor->SaveLevel());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "保存成功"));
}

TEST_F(EditorTest, GameCanvasHidesHalfASecondAfterStartAndFollowsTheToggle) {
    GameObject* canvas = GameObject::Create("GameCanvas");
    editor->gameCanvas = canvas;
    // 0.4 s and then 0.6 s in total lie on either side of the half second.
    runner.AdvanceSeconds(0.4f);
    EXPECT_TRUE(canvas->activeSelf());
    runner.AdvanceSeconds(0.2f);
    EXPECT_FALSE(canvas->activeSelf());
    // The canvas shows exactly when the editor does not, so passing false brings it back.
    editor->IsShowLevelEditor(false);
    EXPECT_TRUE(canvas->activeSelf());
    editor->IsShowLevelEditor(true);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(editor->IsShowLevelEditor());
}

}  // namespace
