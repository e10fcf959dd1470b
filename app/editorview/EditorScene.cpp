/*
 * Sets up the editor and its test play as two scenes that share one session. Build loads the
 * content, prepares the session, registers both scene builders and then constructs the editor at
 * once in the active scene. Playing writes the current level into the session as text and loads
 * the play scene; the return button loads the editor scene again, which is rebuilt from the same
 * session. Scene objects are thus made anew on each switch, while the document and the settings
 * stay in the session.
 */
#include "editorview/EditorScene.h"

#include <filesystem>
#include <memory>

#include "common/StaticResets.h"
#include "editor/LevelEditor.h"
#include "editor/LevelEditorManager.h"
#include "editorview/EditorController.h"
#include "editorview/EditorSession.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "layouts/UiBuilder.h"
#include "level/LevelLoader.h"
#include "puzzle/LevelController.h"
#include "puzzle/PuzzleLayers.h"
#include "scenes/EnvironmentTemplate.h"
#include "scenes/GameScene.h"
#include "screens/GameUIController.h"

namespace {

// Lives outside the scenes so that it outlasts them. The scene builders and the play callback read
// it without a null check, so it must be set before any of them runs.
std::shared_ptr<EditorSession> session;

// The camera gets no position here: EditorView::FrameCamera fetches it through Camera::main() and
// places it from the lot's size and this field of view.
void BuildCameraAndLight() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag("MainCamera");
    Camera* view = camera->AddComponent<Camera>();
    view->fieldOfView(EditorSession::kFieldOfView);
    view->farClipPlane(2000.0f);
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->shadows(LightShadows::Soft);
    sun->shadowStrength(0.4f);
}

// Gives null when the template cannot be instantiated or carries no EnvironmentController; the
// editor is then handed a null environment.
EnvironmentController* BuildEnvironment(const Level& level) {
    GameObject* object = Instantiate(EnvironmentTemplate::Make(EnvironmentSkin::Day));
    auto* environment = object ? object->GetComponent<EnvironmentController>() : nullptr;
    if (environment) environment->Init(level, true);
    return environment;
}

LevelEditor* BuildEditor(EnvironmentController* environment) {
    GameObject* object = GameObject::Create("LevelEditor");
    object->AddComponent<LevelEditorManager>();
    auto* editor = object->AddComponent<LevelEditor>();
    editor->movableParent = GameObject::Create("MovableParent");
    editor->obstacleParent = GameObject::Create("ObstacleParent");
    const LevelDatabase& catalogues = *session->content.database;
    // The order of these lists matches the palette: list index i is car kind i, and obstacle kind
    // i is palette entry 3 + i.
    for (int i = 0; i < EditorSession::kCarKinds; ++i)
        editor->movableObjects.push_back(catalogues.GetMovableObject(i));
    for (int i = 0; i < EditorSession::kObstacleKinds; ++i) editor->obstacles.push_back(catalogues.GetObstacle(i));
    editor->environmentController = environment;
    // A borrowed pointer: the store belongs to the session, which must outlive this component.
    editor->assetStore = session->store.get();
    editor->levelID = session->levelID;
    editor->size = Vector2(session->document.size());
    editor->IsShowLevelEditor(true);
    return editor;
}

void BuildEditorScene() {
    // Back from a test play, the game's static state still points into the game scene that is gone.
    StaticResets::RunAll();
    // These resets and layer setups come before the first object is created, so that nothing built
    // below starts from the state of the scene before it.
    LevelController::ResetState();
    PuzzleLayers::Setup();
    EnvironmentTemplate::SetupLayers();
    BuildCameraAndLight();
    Level lot(Vector2(session->document.size()));
    EnvironmentController* environment = BuildEnvironment(lot);
    LevelEditor* editor = BuildEditor(environment);
    EditorPanel panel = EditorPanel::Build();
    // The controller sits on the surface object because that is where the pointer events of the
    // board arrive. It gets a copy of the panel struct, which copies pointers and not the widgets.
    auto* controller = panel.surface->AddComponent<EditorController>();
    controller->session = session.get();
    controller->editor = editor;
    controller->panel = panel;
    controller->play = [editor] {
        // The level is turned into text before the scene change, because the editor component it
        // is built from belongs to the scene being left. BuildPlayScene picks the text up from the
        // session.
        session->playLevel = LevelLoader::LevelToJson(editor->BuildLevel(), *session->content.database).dump();
        SceneManager::LoadScene(EditorScene::kPlayName);
    };
}

// Starts the edited level as soon as the game's start stage is up, as the play button would.
class PlayWhenReady : public Behaviour {
protected:
    // Checks on each frame until the three conditions hold together, then starts the game and
    // disables itself. Without the disabling, the start would be repeated on later frames.
    void Update() override {
        if (!GameController::StartStage || !GameController::isActive || !GameUIController::isBtnUse) return;
        GameController::StartGame_MainType();
        enabled(false);
    }
};

// The game scene over the edited level, started at once, with a way back.
void BuildPlayScene() {
    GameSceneOptions options;
    options.dataFolder = session->dataFolder;
    options.playLevel = session->playLevel;
    if (!GameScene::Build(options)) return;
    // Order 100 lifts the return button over canvases with lower orders. The same canvas object
    // also carries the component that starts the play.
    Canvas* canvas = Ui::ScreenCanvas("EditorReturnCanvas", 100);
    canvas->gameObject().AddComponent<PlayWhenReady>();
    // On the road at the lot's left side, clear of the game's own panels.
    Button* back =
        Ui::AddButton("ReturnToEditorButton", &canvas->transform(), {{0.0f, 0.5f}, {8, 0}, {104, 120}, {0, 0.5f}},
                      Ui::ButtonSprite({0.3f, 0.62f, 1, 1}));
    Ui::AddText("Caption", &back->transform(), Ui::Place::Stretch(), "返回\n编辑器", 26, {1, 1, 1, 1});
    back->onClick().Add([] { SceneManager::LoadScene(EditorScene::kName); });
}

}  // namespace

// Works on a fresh session and stores it in the shared pointer only after the content and the
// folder are settled, so a failed call leaves the previous session in place.
bool EditorScene::Build(const EditorOptions& options) {
    auto fresh = std::make_shared<EditorSession>();
    fresh->dataFolder = options.dataFolder.empty() ? GameContent::DefaultFolder() : options.dataFolder;
    std::optional<GameContent> content = GameContent::Load(fresh->dataFolder);
    if (!content) return false;
    fresh->content = std::move(*content);
    std::filesystem::path folder = options.levelsFolder;
    if (folder.empty()) {
        const auto byDefault = LevelStore::DefaultFolder();
        if (!byDefault) {
            Log::Error("LevelEditor: no folder for level files (set HOME or XDG_DATA_HOME, or give --levels)");
            return false;
        }
        folder = *byDefault;
    }
    // The store and NewLot both use the catalogue database, so the content has to be moved into
    // the session first.
    fresh->store = std::make_unique<LevelStore>(folder, *fresh->content.database);
    // An empty 15 by 15 lot comes first, so there is a valid document even when no file is named;
    // Open then replaces it.
    fresh->NewLot({EditorSession::kNewLotSide, EditorSession::kNewLotSide});
    if (!options.levelFile.empty()) fresh->Open(options.levelFile);
    fresh->showOrder = options.showOrder;
    session = fresh;
    // Registered before anything is built, since the play and return buttons load these scenes by
    // name.
    SceneManager::RegisterScene(kName, [](Scene&) { BuildEditorScene(); });
    SceneManager::RegisterScene(kPlayName, [](Scene&) { BuildPlayScene(); });
    BuildEditorScene();
    Log::Info("LevelEditor: saving to " + folder.string());
    return true;
}

bool OpenEditorForPicture() {
    EditorOptions options;
    options.levelFile = GameContent::DefaultFolder() + "/levels/main/main_2_v0.json";
    // Points saving at a temporary folder, so making a picture does not touch the user's own
    // levels.
    options.levelsFolder = (std::filesystem::temp_directory_path() / "lotescape-editor-picture").string();
    options.showOrder = true;
    return EditorScene::Build(options);
}
