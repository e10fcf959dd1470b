/*
 * Runs the level editor without a window and drives it as a user would, by taps, drags and keys at
 * screen positions. Each test calls Open first, which builds the scene from the shipped content
 * and advances two frames; later input goes through the runner, and results are read from the
 * session's document, the controller's verdict and the panel. Saved levels land in a temporary
 * folder that is made before and removed after each test. The play test leaves the editor scene
 * and returns, so the controller is looked up again instead of being kept.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "editor/LevelEditor.h"
#include "editorview/EditorController.h"
#include "editorview/EditorScene.h"
#include "editorview/EditorSession.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "level/LevelLoader.h"
#include "level/Placement.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

namespace fs = std::filesystem;

namespace {

// The editor built headless over the shipped content, saving into a temporary folder, driven by pointer
// events in screen pixels.
class EditorSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // Preferences live in memory, so a test neither reads nor changes stored ones.
        Prefs::OpenMemory();
        std::string pattern = (fs::temp_directory_path() / "lotescape-editor-scene-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so the string must be
        // writable and is copied to folder only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns false when the scene cannot be built or has no controller after two frames. Content
    // is read from the source tree but levels are written to the temporary folder, so shipped
    // files stay untouched. An empty levelFile opens a new lot.
    bool Open(const std::string& levelFile = "") {
        EditorOptions options;
        options.dataFolder = std::string(LOTESCAPE_SOURCE_DIR) + "/content";
        options.levelsFolder = (folder / "levels").string();
        options.levelFile = levelFile;
        if (!EditorScene::Build(options)) return false;
        runner.AdvanceFrames(2);
        return Controller() != nullptr;
    }
    // Searches the scene on each call and gives null while the editor is not loaded, as during
    // test play. A pointer kept across a scene change would dangle.
    EditorController* Controller() const {
        GameObject* surface = GameObject::Find("EditorSurface");
        return surface ? surface->GetComponent<EditorController>() : nullptr;
    }
    // Requires a loaded editor, since the controller is dereferenced without a check.
    EditorSession& Session() const { return *Controller()->session; }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The centre of a cell of the lot.
    Vector2 ScreenOfCell(Vector2Int cell) const {
        // Rows count down from the far edge while world z grows towards it. On a lot 9 high, cell
        // (2, 3) has its centre at x = 2.5, z = 9 − 3 − 0.5 = 5.5.
        const float h = static_cast<float>(Session().document.size().y);
        return ScreenOf({cell.x + 0.5f, 0.0f, h - cell.y - 0.5f});
    }
    void TapWidget(Component* widget) {
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the widget's centre. The
        // canvas coordinates are used directly as screen pixels.
        const auto corners = widget->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        runner.Tap({centre.x, centre.y});
        runner.AdvanceFrames(2);
    }
    void Tap(Vector2 at) {
        runner.Tap(at);
        // The extra frames let the editor act on the tap before the test looks at the result.
        runner.AdvanceFrames(2);
    }

    HeadlessRunner runner;
    fs::path folder;
};

// Pick a car from the palette, put it on the lot, drag it, and the solver judges every state.
TEST_F(EditorSceneTest, PlacesAndDragsByPointerWithAVerdictAfterEachChange) {
    ASSERT_TRUE(Open());
    EditorController& editor = *Controller();
    EXPECT_FALSE(editor.verdict().judged);  // an empty lot
    Tap(ScreenOf(editor.view().PaletteCentre(0)));
    EXPECT_EQ(Session().tool, 0);
    Tap(ScreenOfCell({5, 5}));
    ASSERT_EQ(Session().document.pieces().size(), 1u);
    EXPECT_TRUE(editor.verdict().solvable);
    // The order lists pieces by index, so a single car gives {0}.
    EXPECT_EQ(editor.verdict().exitOrder, std::vector<int>{0});

    Tap(ScreenOf(editor.view().PaletteCentre(0)));  // the same entry again drops the tool
    // Palette entries count from 0, so −1 stands for no tool held.
    EXPECT_EQ(Session().tool, -1);
    runner.Drag(ScreenOfCell({5, 5}), ScreenOfCell({8, 6}), 8);
    runner.AdvanceFrames(2);
    const EditorPiece moved = Session().document.pieces()[0];
    // The drag covers 3 columns and 1 row, and the piece moves by the same amount. Its column and
    // row are not those of the tapped cell: tapping (5, 5) stored column 4, so the drag ends at 7.
    EXPECT_EQ(Vector2Int(moved.col, moved.row), Vector2Int(7, 4));
    // Z undoes the drag as one step, although the pointer moved over several frames; the column
    // goes back from 7 to 4.
    runner.KeyPress(Key::Z);
    runner.AdvanceFrames(2);
    EXPECT_EQ(Session().document.pieces()[0].col, 4);
}

// With multi-select on, taps gather pieces; rotate and delete act on all of them. The size fields make a new
// lot through the environment's transition and keep the pieces.
TEST_F(EditorSceneTest, MultiSelectActsOnEveryChosenPieceAndTheLotResizes) {
    ASSERT_TRUE(Open());
    EditorController& editor = *Controller();
    Tap(ScreenOf(editor.view().PaletteCentre(0)));
    Tap(ScreenOfCell({2, 3}));
    // The tool stays in hand after a placement, so a second tap adds a second piece. Tapping the
    // palette entry again then puts it down.
    Tap(ScreenOfCell({8, 3}));
    Tap(ScreenOf(editor.view().PaletteCentre(0)));
    runner.KeyPress(Key::Escape);  // nothing selected
    runner.AdvanceFrames(2);
    TapWidget(editor.panel.multiSelect);
    // Fatal, because without this mode the next taps would not gather both pieces and the later
    // checks would mean nothing.
    ASSERT_TRUE(Session().multiSelect);
    Tap(ScreenOfCell({2, 3}));
    Tap(ScreenOfCell({8, 3}));
    EXPECT_EQ(Session().document.selection().size(), 2u);
    TapWidget(editor.panel.rotate);
    for (const EditorPiece& piece : Session().document.pieces()) EXPECT_EQ(piece.angle, 90);

    editor.panel.width->text("20");
    editor.panel.height->text("9");
    TapWidget(editor.panel.resize);
    EXPECT_EQ(Session().document.size(), Vector2Int(20, 9));
    EXPECT_EQ(Session().document.pieces().size(), 2u);
    // The resize is animated, so the environment is given a second to settle before its position
    // is compared with the new width of 20.
    runner.AdvanceSeconds(1.0f);
    EXPECT_NEAR(GameObject::Find("bottomEnvironment")->transform().position().x, 20.0f, 1e-3f);

    // Nothing is selected again after the resize, so this also shows that the selection survived
    // it.
    TapWidget(editor.panel.remove);
    EXPECT_TRUE(Session().document.pieces().empty());
    // Only the width changes here; the height field still reads 9. A width of 2 must be refused
    // with an error, and the lot must stay at 20 × 9.
    editor.panel.width->text("2");
    TapWidget(editor.panel.resize);
    EXPECT_TRUE(Session().messageIsError);
    EXPECT_EQ(Session().document.size(), Vector2Int(20, 9));
}

// The second save of one level asks first; "取消" keeps the file, "覆盖" replaces it.
// The first save names the lot after its file; saving over a file asks first.
TEST_F(EditorSceneTest, SavingOverAFileAsksForConfirmation) {
    ASSERT_TRUE(Open());
    EditorController& editor = *Controller();
    Tap(ScreenOf(editor.view().PaletteCentre(1)));
    Tap(ScreenOfCell({3, 4}));
    // The typed number becomes part of the file name, so 21 is saved as Level_Hard21.json.
    editor.panel.levelId->text("21");
    TapWidget(editor.panel.save);
    const fs::path file = folder / "levels" / "Level_Hard21.json";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(editor.panel.message->text().find("保存成功"), std::string::npos);
    EXPECT_NE(editor.panel.title->text().find("Level_Hard21.json"), std::string::npos)
        << "the title still reads " << editor.panel.title->text();

    Tap(ScreenOfCell({10, 10}));  // a second car
    TapWidget(editor.panel.save);
    EXPECT_TRUE(editor.panel.confirm->activeSelf());
    TapWidget(editor.panel.confirmNo);
    // The document already holds two cars, so finding one in the file proves that declining the
    // question wrote nothing.
    EXPECT_EQ(LevelLoader::LoadLevel(file.string(), *Session().content.database)->movableObjects.size(), 1u);
    // Declining does not count as a later consent: the save is requested again and then confirmed.
    TapWidget(editor.panel.save);
    TapWidget(editor.panel.confirmYes);
    const auto saved = LevelLoader::LoadLevel(file.string(), *Session().content.database);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->movableObjects.size(), 2u);

    // An id containing path characters must end in an error message instead of a save.
    editor.panel.levelId->text("../x");
    TapWidget(editor.panel.save);
    EXPECT_TRUE(Session().messageIsError);
}

TEST_F(EditorSceneTest, BrokenLevelFileShowsItsErrorOnAnEmptyLot) {
    const fs::path broken = folder / "broken.json";
    // Two faults in one file: y is a string where a number belongs, and the array is never closed.
    std::ofstream(broken) << "{\"size\": {\"x\": 12, \"y\": \"x\"}, \"movableObjects\": [";
    ASSERT_TRUE(Open(broken.string()));
    EXPECT_TRUE(Session().messageIsError);
    EXPECT_NE(Controller()->panel.message->text().find("无法打开"), std::string::npos);
    EXPECT_TRUE(Session().document.pieces().empty());
    // The editor still opens, falling back to the square lot that a new document gets.
    EXPECT_EQ(Session().document.size(), Vector2Int(EditorSession::kNewLotSide));
}

// The test play runs the edited level in the game scene; coming back finds the document as it was.
TEST_F(EditorSceneTest, PlaysTheLevelAndComesBackUnchanged) {
    const std::string shipped = std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/main/main_0_v1.json";
    ASSERT_TRUE(Open(shipped));
    // A copy, not a reference, because the session it comes from goes away with the editor scene
    // during play.
    const std::vector<EditorPiece> before = Session().document.pieces();
    TapWidget(Controller()->panel.play);
    runner.AdvanceFrames(3);
    // The editor's surface being gone shows that the game scene replaced it and was not laid over
    // it.
    ASSERT_EQ(GameObject::Find("EditorSurface"), nullptr);
    ASSERT_NE(GameController::instance, nullptr);
    const Level* level = GameController::LevelDatabase().GetLevel(0, LevelType::main);
    ASSERT_NE(level, nullptr);
    // Read straight from the shipped file as an independent reference for the checks that follow.
    const auto original = LevelLoader::LoadLevel(shipped, GameController::LevelDatabase());
    EXPECT_EQ(level->movableObjects.size(), original->movableObjects.size());
    EXPECT_EQ(level->maxStepRemain, original->maxStepRemain);
    // The level starts by itself once the game is up.
    EXPECT_TRUE(
        runner.AdvanceUntil([] { return GameController::isGameStage && LevelController::CurrentLevel; }, 600));
    EXPECT_EQ(GameController::curStepRemain, original->maxStepRemain);
    // Every car stands where the editor put it.
    runner.AdvanceSeconds(3.0f);
    // Fatal, because the loop uses one index for both the spawned cars and the file's objects.
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), static_cast<int>(original->movableObjects.size()));
    for (int i = 0; i < LevelObjectsSpawner::MovablesCount(); ++i) {
        const Vector3 at = LevelObjectsSpawner::GetCar(i)->transform().position();
        // The expected spot is worked out from the file's grid data and lot size. Height is not
        // compared.
        const Vector3 expected =
            PlaceElement(original->movableObjects[static_cast<size_t>(i)], original->size).position;
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(at.z, expected.z, 1e-3f) << i;
    }

    GameObject* back = GameObject::Find("ReturnToEditorButton");
    ASSERT_NE(back, nullptr);
    TapWidget(back->GetComponent<Button>());
    runner.AdvanceFrames(3);
    // This is a new controller, since the earlier one was destroyed with its scene.
    ASSERT_NE(Controller(), nullptr);
    // Compares whole pieces in order, so a lost, moved or reordered piece fails.
    EXPECT_EQ(Session().document.pieces(), before);
}

}  // namespace

namespace {

// The picture's editor: a shipped level, judged solvable, every car numbered by its exit order.
TEST_F(EditorSceneTest, PictureOpensAShippedLevelWithItsExitOrder) {
    // Opens the editor through its own entry point instead of Open, so the fixture's folders are
    // not passed to it.
    ASSERT_TRUE(OpenEditorForPicture());
    runner.AdvanceFrames(2);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_FALSE(Session().messageIsError);
    EXPECT_TRUE(Controller()->verdict().solvable);
    GameObject* numbers = GameObject::Find("exitNumbers");
    ASSERT_NE(numbers, nullptr);
    int labels = 0;
    // Only children that carry a Text are counted, so other objects under the same parent do not
    // distort the number of labels.
    for (int i = 0; i < numbers->transform().childCount(); ++i)
        labels += numbers->transform().GetChild(i)->gameObject().GetComponent<Text>() ? 1 : 0;
    // One label for each car the solver counted, neither missing nor doubled.
    EXPECT_EQ(labels, Controller()->verdict().cars);
}

}  // namespace
