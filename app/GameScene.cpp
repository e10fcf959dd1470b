/*
 * Loads the game's content and builds the objects of the game scene from it in code, either when
 * the registered scene is opened or at once. LoadAndRegister serves both entry points and yields
 * one shared Loaded, which the registered builder keeps. BuildScene then works in a fixed order:
 * layers, timer, light, camera, screens, and last the managers with the game controller. Unusable
 * content stops the work before anything is registered or built.
 */
#include "GameScene.h"

#include "CoinTemplate.h"
#include "EnvironmentTemplate.h"
#include "GameContent.h"
#include "GameLooks.h"
#include "GameScreens.h"
#include "HostBridge.h"
#include "SkinCatalog.h"
#include "SwipePointer.h"
#include "common/PrefKey.h"
#include "common/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "flow/AbsencePause.h"
#include "flow/CameraController.h"
#include "flow/CoinsRain.h"
#include "flow/GameController.h"
#include "flow/GameMusic.h"
#include "level/LevelLoader.h"
#include "progression/DataManager.h"
#include "progression/RankManager.h"
#include "progression/TutorialController.h"
#include "progression/TutorialManager.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/ObjectPool.h"
#include "puzzle/PuzzleLayers.h"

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

// A missing preference, or a stored id other than the dusk one, gives the day skin, so an unknown
// id still yields a valid skin.
EnvironmentSkin StoredEnvironmentSkin() {
    return TypedPrefs::GetInt(PrefKey::EnvironmentSkinID, SkinCatalog::kDayEnvironment) ==
                   SkinCatalog::kDuskEnvironment
               ? EnvironmentSkin::Dusk
               : EnvironmentSkin::Day;
}

void BuildGame(const Loaded& loaded) {
    const GameContent& content = loaded.content;
    GameObject* managers = GameObject::Create("GameManagers");
    managers->AddComponent<DataManager>();
    auto* tutorial = managers->AddComponent<TutorialController>();
    tutorial->database = content.tutorials;
    SwipePointer::Build(*tutorial);
    managers->AddComponent<RankManager>();
    managers->AddComponent<TutorialManager>();
    managers->AddComponent<LevelObjectsSpawner>();
    managers->AddComponent<LevelController>();
    managers->AddComponent<GameMusic>();
    managers->AddComponent<AbsencePause>();
    // The coin template takes the environment skin stored at the time the scene is built. The pool
    // uses the name CoinsRain defines and exists before that component is added.
    PoolManager::CreatePool(CoinsRain::kPoolName, CoinTemplate::Make(StoredEnvironmentSkin()), kCoinPoolSize,
                            true);
    managers->AddComponent<CoinsRain>();
    SkinCatalog::AddStore(*GameObject::Create("SkinStore"), *content.database, content.cars);

    // The controller's content is in place before it wakes; its start-up runs before its first frame.
    GameObject* object = GameObject::Create("GameController");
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
    // A timer manager that is already there is kept, so building the scene again does not add a
    // second one.
    if (!TimerManager::Instance()) GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    BuildLight();
    BuildCamera();
    GameScreens::Build();
    BuildGame(loaded);
}

// The content loaded and the scene registered under its name; null (logged) when the content is unusable.
std::shared_ptr<Loaded> LoadAndRegister(const GameSceneOptions& options) {
    const std::string folder = options.dataFolder.empty() ? GameContent::DefaultFolder() : options.dataFolder;
    std::optional<GameContent> content = GameContent::Load(folder);
    if (!content) return nullptr;
    if (!options.playLevel.empty()) {
        // The level text is parsed against the loaded database; text that does not parse returns
        // null before the scene is registered.
        const std::optional<Level> level =
            LevelLoader::ParseLevel(options.playLevel, "played level", *content->database);
        if (!level) return nullptr;
        // The change is made on a copy, so other holders of the loaded database keep its own
        // levels.
        auto database = std::make_shared<LevelDatabase>(*content->database);
        // Every group keeps its place but holds just this level, so whichever group is picked
        // gives the same one: three groups of ten become three groups of one.
        for (LevelTap& group : database->LevelTap) group.levels = {*level};
        content->database = database;
    }
    auto loaded = std::make_shared<Loaded>(Loaded{std::move(*content), options});
    // The builder holds its own share of the data, so the content outlives this call and a later
    // opening builds from it without loading again.
    SceneManager::RegisterScene(GameScene::kName, [loaded](Scene&) { BuildScene(*loaded); });
    Log::Info("LotEscape: game scene registered from " + folder);
    return loaded;
}

}  // namespace

bool GameScene::Register(const GameSceneOptions& options) { return LoadAndRegister(options) != nullptr; }

// Bad content returns before the host is installed, and the host is in place before the first
// object of the scene is made.
bool GameScene::Build(const GameSceneOptions& options) {
    std::shared_ptr<Loaded> loaded = LoadAndRegister(options);
    if (!loaded) return false;
    HostBridge::Create(options.host);
    BuildScene(*loaded);
    return true;
}
