#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/EditorDocument.h"
#include "editor/EditorVerdict.h"
#include "editor/PieceObjects.h"
#include "level/Placement.h"
#include "levelkit/LevelReport.h"

using editortest::Catalogues;
using editortest::EditorTest;
using editortest::ReadText;
namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/main/main_1_v0.json";

EditorDocument Document(Vector2Int size) {
    const Level empty{Vector2(size)};
    return EditorDocument::FromLevel(empty, Catalogues(), 3, 6);
}

struct Placed {
    int element;
    Vector3 position;
    float yaw;
};

// Where every record of a level stands, cars then obstacles: what the game puts on the lot.
std::vector<Placed> Placements(const Level& level) {
    std::vector<Placed> out;
    for (const auto& r : level.movableObjects) {
        const ElementPlacement p = PlaceElement(r, level.size);
        out.push_back({Catalogues().IndexOf(r.element.get()), p.position, std::fmod(p.yaw + 360.0f, 360.0f)});
    }
    for (const auto& r : level.obstacles) {
        const ElementPlacement p = PlaceElement(r, level.size);
        out.push_back(
            {100 + Catalogues().IndexOf(r.element.get()), p.position, std::fmod(p.yaw + 360.0f, 360.0f)});
    }
    std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.element, a.position.x, a.position.z) < std::tie(b.element, b.position.x, b.position.z);
    });
    return out;
}

// Opened into the editor, saved unchanged, loaded by the game's loader: every element stands where it stood,
// and saving the saved file again gives the same bytes.
TEST_F(EditorTest, ShippedLevelRoundTripsThroughTheEditor) {
    const auto original = LevelLoader::LoadLevel(kShipped, Catalogues());
    ASSERT_TRUE(original);
    std::vector<std::string> skipped;
    const EditorDocument document = EditorDocument::FromLevel(*original, Catalogues(), 3, 6, &skipped);
    EXPECT_TRUE(skipped.empty());
    EXPECT_TRUE(document.IsValid());
    editor->baseLevel = *original;
    editor->size = Vector2(document.size());
    editor->levelID = "1";
    PieceObjects::Rebuild(document, *editor);
    ASSERT_TRUE(editor->SaveLevel());
    const fs::path file = folder / "levels" / "Level_Hard1.json";
    const auto saved = LevelLoader::LoadLevel(file.string(), Catalogues());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->movableObjects.size(), original->movableObjects.size());
    ASSERT_EQ(saved->obstacles.size(), original->obstacles.size());
    const auto before = Placements(*original), after = Placements(*saved);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].element, before[i].element) << i;
        EXPECT_NEAR(glm::distance(after[i].position, before[i].position), 0.0f, 1e-4f) << i;
        EXPECT_EQ(after[i].yaw, before[i].yaw) << i;
    }
    EXPECT_EQ(saved->maxStepRemain, original->maxStepRemain);
    EXPECT_EQ(saved->camarePos, original->camarePos);
    EXPECT_TRUE(EditorVerdict::Judge(*saved).solvable);
    // What levelcheck proves of a saved file.
    LevelDatabase single = Catalogues();
    single.LevelTap = {{{*saved}}};
    single.ChallengeLevelTap.clear();
    const std::vector<LevelCheck> checks = LevelReport::CheckAll(single);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].Passes());

    const std::string firstSave = ReadText(file);
    PieceObjects::Rebuild(EditorDocument::FromLevel(*saved, Catalogues(), 3, 6), *editor);
    store->ConfirmReplace(editor->filePath, "1");
    ASSERT_TRUE(editor->SaveLevel());
    EXPECT_EQ(ReadText(file), firstSave);
}

TEST_F(EditorTest, EditsUndoAndRedoAsOneStepEach) {
    EditorDocument d = Document({12, 16});
    d.Place(true, 0, {5, 5});  // a 3 x 5 car centred on the cell
    EXPECT_EQ(d.pieces().back(), (EditorPiece{true, 0, 4, 3, 0}));
    d.Place(false, 2, {0, 0});
    d.SelectAll();
    d.BeginDrag();
    d.DragTo({1, 0});
    d.DragTo({2, 1});  // one drag, one step
    EXPECT_EQ(d.pieces()[0].col, 6);
    d.RotateSelection();
    EXPECT_EQ(d.Cells(d.pieces()[0]), (CellRect{5, 5, 5, 3}));
    d.DeleteSelection();
    EXPECT_TRUE(d.pieces().empty());

    ASSERT_TRUE(d.Undo());  // delete
    EXPECT_EQ(d.pieces().size(), 2u);
    ASSERT_TRUE(d.Undo());  // rotate
    EXPECT_EQ(d.pieces()[0].angle, 0);
    ASSERT_TRUE(d.Undo());  // the drag
    EXPECT_EQ(d.pieces()[0].col, 4);
    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.pieces()[0].col, 6);
    d.Resize({20, 20});  // a new edit drops what could be redone
    EXPECT_FALSE(d.CanRedo());
    while (d.Undo()) {
    }
    EXPECT_TRUE(d.pieces().empty());
    EXPECT_EQ(d.size(), Vector2Int(12, 16));
}

TEST_F(EditorTest, OverlapsAndPiecesOffTheLotAreProblems) {
    EditorDocument d = Document({10, 10});
    d.Place(true, 0, {1, 2});  // cols 0..2, rows 0..4
    d.Place(true, 1, {8, 5});  // cols 7..9, rows 2..7
    EXPECT_TRUE(d.IsValid());
    d.Place(false, 3, {2, 2});  // on the first car
    d.Place(true, 2, {1, 9});   // runs off the lot's bottom
    EXPECT_EQ(d.Problems(), (std::vector<int>{0, 2, 3}));
    // A level with red pieces is not judged.
    d.Undo();
    d.Undo();
    EXPECT_TRUE(d.IsValid());
}

// A save writes what stood then; undoing afterwards changes the document, not the file.
TEST_F(EditorTest, UndoAfterASaveLeavesTheFileAsSaved) {
    EditorDocument d = Document({9, 12});
    d.Place(true, 0, {1, 3});
    editor->size = {9, 12};
    editor->levelID = "40";
    PieceObjects::Rebuild(d, *editor);
    ASSERT_TRUE(editor->SaveLevel());
    const fs::path file = folder / "levels" / "Level_Hard40.json";
    const std::string saved = ReadText(file);
    ASSERT_TRUE(d.Undo());
    PieceObjects::Rebuild(d, *editor);
    EXPECT_TRUE(d.pieces().empty());
    EXPECT_EQ(editor->movableParent->transform().childCount(), 0);
    EXPECT_EQ(ReadText(file), saved);
    ASSERT_TRUE(d.Redo());
    PieceObjects::Rebuild(d, *editor);
    EXPECT_EQ(editor->BuildLevel().movableObjects.size(), 1u);
}

TEST_F(EditorTest, VerdictJudgesSolvableBlockedAndBrokenLots) {
    const auto shipped = LevelLoader::LoadLevel(kShipped, Catalogues());
    ASSERT_TRUE(shipped);
    const EditorVerdict good = EditorVerdict::Judge(*shipped);
    ASSERT_TRUE(good.judged);
    EXPECT_TRUE(good.solvable);
    EXPECT_EQ(good.exitOrder.size(), shipped->movableObjects.size());
    EXPECT_GE(good.suggestedStepLimit, good.steps);

    // Two cars nose to nose in a lane walled off by fences at both ends cannot leave.
    EditorDocument d = Document({3, 13});
    d.Place(false, 1, {1, 0});
    d.Place(true, 0, {1, 3});
    d.Place(true, 0, {1, 8});
    d.Place(false, 1, {1, 12});
    ASSERT_TRUE(d.IsValid());
    editor->size = {3, 13};
    PieceObjects::Rebuild(d, *editor);
    const EditorVerdict blocked = EditorVerdict::Judge(editor->BuildLevel());
    EXPECT_TRUE(blocked.judged);
    EXPECT_FALSE(blocked.solvable);

    d.Place(true, 0, {1, 3});
    PieceObjects::Rebuild(d, *editor);
    EXPECT_FALSE(EditorVerdict::Judge(editor->BuildLevel()).judged);
    EXPECT_FALSE(EditorVerdict::Judge(Level(Vector2(5, 5))).judged);
}

}  // namespace
