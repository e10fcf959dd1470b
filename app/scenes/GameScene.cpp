/*
 * Turns loaded content into the game's scene: layers, light, camera and screens first, then the
 * managers, then the controller. Three entry points share Load and BuildScene and differ in
 * timing: one loads at once and builds on a later scene load, one puts off loading until the first
 * build, and one loads, registers and builds straight away. The registered builder holds the
 * loaded content by shared pointer, so a reload builds from the same data without reading the
 * folder again. The preparation lists hand out work a caller can run ahead, piece by piece.
 */
#include "scenes/GameScene.h"

#include "common/PrefKey.h"
#include "common/TimerManager.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "flow/AbsencePause.h"
#include "flow/CameraController.h"
#include "flow/ChallengeLevelMaker.h"
#include "flow/CoinsRain.h"
#include "flow/GameController.h"
#include "flow/GameMusic.h"
#include "layouts/GameScreens.h"
#include "layouts/SwipePointer.h"
#include "level/LevelLoader.h"
#include "progression/DataManager.h"
#include "progression/RankManager.h"
#include "progression/TutorialController.h"
#include "progression/TutorialManager.h"
#include "props/LevelHint.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/ObjectPool.h"
#include "puzzle/PuzzleLayers.h"
#include "scenes/CoinTemplate.h"
#include "scenes/EnvironmentTemplate.h"
#include "scenes/GameContent.h"
#include "scenes/GameLooks.h"
#include "scenes/HintArrow.h"
#include "scenes/HostBridge.h"
#include "scenes/SkinCatalog.h"

namespace {

constexpr int kCoinPoolSize = 40;

struct Loaded {
    GameContent content;
    GameSceneOptions options;
};

void BuildLight() {
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->shadows(LightShadows::Soft);
    light->shadowStrength(0.55f);
}

void BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag("MainCamera");
    object->transform().eulerAngles({CameraController::kMenuPitch, 0, 0});
    Camera* camera = object->AddComponent<Camera>();
    camera->fieldOfView(GameScene::kSceneFieldOfView);
    camera->farClipPlane(2000.0f);
    object->AddComponent<CameraController>();
}

// An unset preference counts as day, and so does a stored id other than the dusk one.
EnvironmentSkin StoredEnvironmentSkin() {
    return TypedPrefs::GetInt(PrefKey::EnvironmentSkinID, SkinIds::kDayEnvironment) == SkinIds::kDuskEnvironment
               ? EnvironmentSkin::Dusk
               : EnvironmentSkin::Day;
}

void BuildGame(const Loaded& loaded) {
    const GameContent& content = loaded.content;
    GameObject* managers = GameObject::Create("GameManagers");
    managers->AddComponent<DataManager>();
    // The tutorial controller gets its database before the swipe pointer is built on it.
    auto* tutorial = managers->AddComponent<TutorialController>();
    tutorial->database = content.tutorials;
    SwipePointer::Build(*tutorial);
    managers->AddComponent<RankManager>();
    managers->AddComponent<TutorialManager>();
    managers->AddComponent<LevelObjectsSpawner>();
    managers->AddComponent<LevelController>();
    managers->AddComponent<ChallengeLevelMaker>();
    managers->AddComponent<GameMusic>();
    managers->AddComponent<AbsencePause>();
    // The skin is read from the store at this point, so the coins take their look from the
    // preference as it stands at each build.
    PoolManager::CreatePool(CoinsRain::kPoolName, CoinTemplate::Make(StoredEnvironmentSkin()), kCoinPoolSize,
                            true);
    managers->AddComponent<CoinsRain>();
    SkinCatalog::AddStore(*GameObject::Create("SkinStore"), *content.database, content.cars);

    // The controller's content is in place before it wakes; its start-up runs before its first frame.
    GameObject* object = GameObject::Create("GameController");
    // Kept inactive while the component is added and its fields are filled; on an active object
    // the controller could wake inside AddComponent with those fields still empty.
    object->SetActive(false);
    auto* game = object->AddComponent<GameController>();
    game->levelDatabase = content.database;
    game->gameConfigurations = content.configurations;
    game->hyalineMaterial = GameLooks::Hyaline();
    object->SetActive(true);
}

void BuildScene(const Loaded& loaded) {
    PuzzleLayers::Setup();
    EnvironmentTemplate::SetupLayers();
    // A scene load may find the timer service still there, and a second one must not be added.
    if (!TimerManager::Instance()) GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    BuildLight();
    BuildCamera();
    GameScreens::Build();
    // The hint's arrow lies on the lot among the scene's models, so the scene hands the HUD its maker.
    if (GameObject* hud = GameObject::Find("GameStatesUI"))
        hud->GetComponent<LevelHint>()->makeArrow = HintArrow::Make;
    BuildGame(loaded);
}

// The content, with the played level in place of the main levels; null (logged) when it is unusable.
std::shared_ptr<Loaded> Load(const GameSceneOptions& options, const std::string& folder) {
    std::optional<GameContent> content = GameContent::Load(folder);
    if (!content) return nullptr;
    // The played level is parsed against the loaded database, so text that does not parse fails
    // the whole load here, before a scene is registered or built.
    if (!options.playLevel.empty()) {
        const std::optional<Level> level =
            LevelLoader::ParseLevel(options.playLevel, "played level", *content->database);
        if (!level) return nullptr;
        // The levels are replaced in a copy, which leaves the database that GameContent::Load
        // returned as it was. The groups themselves stay; one that held twenty levels now holds
        // just the played one.
        auto database = std::make_shared<LevelDatabase>(*content->database);
        for (LevelTap& group : database->LevelTap) group.levels = {*level};
        content->database = database;
    }
    return std::make_shared<Loaded>(Loaded{std::move(*content), options});
}

std::string ContentFolder(const GameSceneOptions& options) {
    return options.dataFolder.empty() ? GameContent::DefaultFolder() : options.dataFolder;
}

// The content loaded and the scene registered under its name; null (logged) when the content is unusable.
std::shared_ptr<Loaded> LoadAndRegister(const GameSceneOptions& options) {
    const std::string folder = ContentFolder(options);
    std::shared_ptr<Loaded> loaded = Load(options, folder);
    if (!loaded) return nullptr;
    // The lambda holds its own reference to the content, so the content lives as long as the
    // registration does.
    SceneManager::RegisterScene(GameScene::kName, [loaded](Scene&) { BuildScene(*loaded); });
    Log::Info("LotEscape: game scene registered from " + folder);
    return loaded;
}

}  // namespace

bool GameScene::Register(const GameSceneOptions& options) { return LoadAndRegister(options) != nullptr; }

void GameScene::RegisterLoadingOnBuild(const GameSceneOptions& options, std::function<void()> onRefused) {
    const std::string folder = ContentFolder(options);
    // The content sits in a shared slot outside the lambda: captures are const inside it and a
    // std::function may be copied, yet the first build has to store its result where later builds
    // find it.
    auto loaded = std::make_shared<std::shared_ptr<Loaded>>();
    SceneManager::RegisterScene(kName, [options, folder, loaded, onRefused = std::move(onRefused)](Scene&) {
        // A failed load leaves the slot empty, so the next scene load tries again and may call
        // onRefused once more.
        if (!*loaded) *loaded = Load(options, folder);
        if (*loaded)
            BuildScene(**loaded);
        else
            onRefused();
    });
    Log::Info("LotEscape: game scene registered from " + folder + " (its content is read when it is first built)");
}

std::vector<GameScene::Preparation> GameScene::BuildPreparations() {
    std::vector<Preparation> list;
    for (std::function<void()>& draw : GameScreens::SkinPictureMakers())
        list.push_back({"skin picture", std::move(draw)});
    return list;
}

std::vector<GameScene::Preparation> GameScene::FirstFramePreparations() {
    std::vector<Preparation> list;
    // The make function is copied into the lambda, since the piece is just a reference into the
    // list being looped over. The skin is looked up when the entry runs, not when the list is
    // made.
    for (const EnvironmentTemplate::SharedPiece& piece : EnvironmentTemplate::SharedPieces())
        list.push_back({piece.name, [make = piece.make] { make(StoredEnvironmentSkin()); }});
    // The entries are identical and carry no layer number, so which layer a run makes is settled
    // inside GameMusic::Prepare.
    for (int layer = 0; layer < ClipSynth::kMusicLayers; ++layer)
        list.push_back({"menu music", [] { GameMusic::Prepare(MusicPiece::Menu); }});
    return list;
}

bool GameScene::Build(const GameSceneOptions& options) {
    std::shared_ptr<Loaded> loaded = LoadAndRegister(options);
    if (!loaded) return false;
    // The bridge comes after the content check and before the scene, so a refused start creates no
    // bridge and the scene's components find one when they are built.
    HostBridge::Create(options.host);
    BuildScene(*loaded);
    return true;
}
