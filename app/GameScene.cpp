#include "GameScene.h"

#include "CoinTemplate.h"
#include "EnvironmentTemplate.h"
#include "GameContent.h"
#include "GameLooks.h"
#include "GameScreens.h"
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
#include "flow/CameraController.h"
#include "flow/CoinsRain.h"
#include "flow/GameController.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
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
    // The bridge of the first build stays for the whole run, with the host it found.
    if (!Nativebridge::Instance()) {
        NativeHost::Install(loaded.options.host);
        Nativebridge::Create();
    }
    if (!TimerManager::Instance()) GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    BuildLight();
    BuildCamera();
    GameScreens::Build();
    BuildGame(loaded);
}

}  // namespace

bool GameScene::Build(const GameSceneOptions& options) {
    const std::string folder = options.dataFolder.empty() ? GameContent::DefaultFolder() : options.dataFolder;
    std::optional<GameContent> content = GameContent::Load(folder);
    if (!content) return false;
    auto loaded = std::make_shared<Loaded>(Loaded{std::move(*content), options});
    SceneManager::RegisterScene(kName, [loaded](Scene&) { BuildScene(*loaded); });
    BuildScene(*loaded);
    Log::Info("LotEscape: game scene built from " + folder);
    return true;
}
