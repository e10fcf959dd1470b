#include "pictures/ScreenPictures.h"

#include <memory>

#include "editorview/EditorScene.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "layouts/ChallengeScreen.h"
#include "layouts/ScreenPoint.h"
#include "platform/AdOverlay.h"
#include "platform/ScriptedHost.h"
#include "progression/DataManager.h"
#include "progression/LevelBest.h"
#include "progression/LoseGameUI.h"
#include "progression/LuckyBoxUI.h"
#include "progression/StrengthUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"
#include "props/LevelHint.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"
#include "scenes/FirstScene.h"
#include "screens/AgreementPnl.h"
#include "screens/LoadingUI.h"

namespace ScreenPictures {

namespace {

constexpr int kFramesPerSecond = 60;

// Grants every video as the bot's host does, and shows the desktop's banner strip whenever the game asks for it,
// so a picture shows what lies under the strip.
class PictureHost final : public ScriptedHost {
public:
    PictureHost() { resetsGates = false; }  // as the desktop's host: a shown banner keeps its gate open
    void Call(const std::string& method, std::optional<bool> argument) override {
        ScriptedHost::Call(method, argument);
        if (method == "showBannerAd_Host") AdOverlay::Get().ShowBanner(argument.value_or(false));
    }
};

bool BuildFirstScene() {
    FirstSceneOptions options;
    options.game.host = std::make_shared<PictureHost>();
    return FirstScene::Build(options);
}

bool Settle(HeadlessRunner& runner, float seconds) {
    runner.AdvanceSeconds(seconds);
    return true;
}

bool OpenAgreement(HeadlessRunner& runner) { return BuildFirstScene() && Settle(runner, 0.5f); }

bool OpenLoading(HeadlessRunner& runner) {
    Prefs::SetInt(AgreementPnl::kAgreeKey, 1);
    if (!BuildFirstScene()) return false;
    // The bar half full.
    return Settle(runner, 0.55f) && LoadingUI::Instance();
}

bool OpenHome(HeadlessRunner& runner) { return Home(runner); }

bool OpenSettings(HeadlessRunner& runner) {
    return Home(runner) && Press(runner, "SettingButton_N") && Settle(runner, 0.7f);
}

bool OpenStrip(HeadlessRunner& runner) {
    return Home(runner) && Press(runner, "SettingsStripButton") && Settle(runner, 0.7f);
}

bool OpenShop(HeadlessRunner& runner) {
    // A player with some coins, who previews the retro cars.
    GameController::CoinsCount(260);
    return Home(runner) && Press(runner, "ShopButton_N") && Settle(runner, 0.3f) && Press(runner, "Skin2_S") &&
           Settle(runner, 0.6f);
}

bool OpenLevel(HeadlessRunner& runner) { return InLevel(runner) && Settle(runner, 0.5f); }

bool OpenLevelSettings(HeadlessRunner& runner) {
    return InLevel(runner) && Press(runner, "SettingButton_N") && Settle(runner, 0.7f);
}

bool OpenWin(HeadlessRunner& runner) {
    if (!InLevel(runner) || !WinGameUI::Instance()) return false;
    GameController::getCoinAmount = 12;
    WinGameUI::Instance()->ShowWinPanelEvent(true);
    return Settle(runner, 1.0f);
}

bool OpenLose(HeadlessRunner& runner) {
    if (!InLevel(runner) || !LoseGameUI::Instance()) return false;
    GameController::getCoinAmount = 5;
    LoseGameUI::Instance()->ShowLosePanelEvent(true);
    return Settle(runner, 1.0f);
}

// The lucky box comes once a level's cars have all left: the picture clears the lot first.
bool OpenLuckyBox(HeadlessRunner& runner) {
    if (!InLevel(runner) || !LuckyBoxUI::Instance()) return false;
    for (MovableController* car : LevelObjectsSpawner::movables)
        if (car) car->gameObject().SetActive(false);
    LuckyBoxUI::Instance()->ShowPanelLater(true, 0.0f);
    return Settle(runner, 1.0f);
}

// A level skipped by video: its coins have rained into the reward panel and its buttons wait.
bool OpenSkip(HeadlessRunner& runner) {
    if (!InLevel(runner)) return false;
    GameController::SkipLevel();
    return runner.AdvanceUntil([] { return GameController::WinStage; }, 10 * kFramesPerSecond) &&
           Settle(runner, 1.0f);
}

// The transparent prop's offer, opened by its button in a level.
bool OpenOffer(HeadlessRunner& runner) {
    return InLevel(runner) && Settle(runner, 0.5f) && PressFirstChild(runner, "Prop5_S") && Settle(runner, 0.9f);
}

// A player with no stamina left presses play: the lack-of-stamina panel.
bool OpenStamina(HeadlessRunner& runner) {
    if (!Home(runner) || !StrengthUI::Instance()) return false;
    StrengthUI::Instance()->curStrength = 0;
    return Settle(runner, 0.1f) && Press(runner, "MainPlayButton_N") && Settle(runner, 0.8f);
}

// A player who has cleared twenty challenge levels opens the map on a page.
bool OpenChallengePage(HeadlessRunner& runner, int page) {
    GameController::Unlock_ChallengeLevelId(20);
    if (!Home(runner)) return false;
    ChallengeScreen::ShowPage(page);
    return Settle(runner, 1.0f);
}

bool OpenChallenge(HeadlessRunner& runner) { return OpenChallengePage(runner, 0); }
bool OpenChallengeSecondPage(HeadlessRunner& runner) { return OpenChallengePage(runner, 1); }

// A player who has cleared forty challenge levels: the third page holds generated levels 32 to 41, the last
// one locked. The frames' slices make them while the map settles.
bool OpenChallengeThirdPage(HeadlessRunner& runner) {
    if (!Home(runner)) return false;
    GameController::Unlock_ChallengeLevelId(40);
    // Bests of three, two and one star on the first cells.
    for (int n = 32; n < 40; ++n) LevelBest::Record(LevelBest::ChallengeKey(n), 100 + (n % 3) * 8, 200, 100);
    ChallengeScreen::ShowPage(2);
    return Settle(runner, 3.0f);
}

// The hint in a level: the car to move glows and the arrow over it points the way.
bool OpenLevelHint(HeadlessRunner& runner) {
    if (!InLevel(runner)) return false;
    LevelHint* hint =
        GameStatesUI::Instance() ? GameStatesUI::Instance()->gameObject().GetComponent<LevelHint>() : nullptr;
    if (!hint) return false;
    hint->GiveHint();
    return Settle(runner, 0.5f) && hint->HintedCar();
}

// A new player's first level: the hand over the one bright car.
bool OpenTutorial(HeadlessRunner& runner) { return InLevel(runner, true) && Settle(runner, 1.0f); }

bool OpenEditor(HeadlessRunner& runner) { return OpenEditorForPicture() && Settle(runner, 1.0f); }

const std::vector<ScreenEntry> kScreens = {
    {"agreement", "first start: the user agreement with its read box", &OpenAgreement},
    {"loading", "the loading screen, its bar half full", &OpenLoading},
    {"home", "the home screen with the start panel over level 0", &OpenHome},
    {"settings", "the settings panel over the home screen", &OpenSettings},
    {"strip", "the settings strip opened on the home screen", &OpenStrip},
    {"shop", "the skin shop previewing a skin the player can buy", &OpenShop},
    {"level", "main level 1 in play", &OpenLevel},
    {"level-settings", "the settings panel in a level, countdown paused", &OpenLevelSettings},
    {"win", "the win screen of main level 1", &OpenWin},
    {"lose", "the lose screen of main level 1", &OpenLose},
    {"skip", "the reward panel of a skipped level over the lot", &OpenSkip},
    {"luckybox", "the lucky box over the lot", &OpenLuckyBox},
    {"offer", "the transparent prop's offer in a level, its video button pulsing", &OpenOffer},
    {"stamina", "the lack-of-stamina panel after play with no stamina", &OpenStamina},
    {"challenge", "the challenge map, first page, twenty levels cleared", &OpenChallenge},
    {"challenge-2", "the challenge map, second page", &OpenChallengeSecondPage},
    {"challenge-3", "the challenge map, third page: generated levels, forty cleared", &OpenChallengeThirdPage},
    {"level-hint", "main level 1 with a hint shown: the car glows, the arrow points", &OpenLevelHint},
    {"tutorial", "a new player's first level with the drag-car tutorial", &OpenTutorial},
    {"editor", "the level editor on a shipped level, the exit order shown", &OpenEditor},
};

}  // namespace

const std::vector<ScreenEntry>& All() { return kScreens; }

const ScreenEntry* Find(const std::string& name) {
    for (const ScreenEntry& entry : kScreens)
        if (name == entry.name) return &entry;
    return nullptr;
}

bool Home(HeadlessRunner& runner) {
    Prefs::SetInt(AgreementPnl::kAgreeKey, 1);
    if (!BuildFirstScene()) return false;
    const bool atHome = runner.AdvanceUntil(
        [] { return GameController::StartStage && GameController::isActive && UITouchHandler::Enabled; },
        30 * kFramesPerSecond);
    if (!atHome) Log::Error("ScreenPictures: the home screen never came");
    // The opening zoom, the start panel's fade and the board's start delay.
    return atHome && Settle(runner, UITouchHandler::kStartDelay);
}

bool InLevel(HeadlessRunner& runner, bool newPlayer) {
    // A returning player has done the first level's tutorial; a new one gets its hand.
    if (!newPlayer) Prefs::SetInt(DataManager::kDragCarTutorialKey, 1);
    if (!Home(runner) || !Press(runner, "MainPlayButton_N")) return false;
    const bool playing = runner.AdvanceUntil(
        [] {
            return LevelController::CurrentLevel && UITouchHandler::Enabled &&
                   GameController::isActiveTimeCountDown;
        },
        20 * kFramesPerSecond);
    if (!playing) Log::Error("ScreenPictures: the level never became playable");
    return playing;
}

bool PressFirstChild(HeadlessRunner& runner, const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    const auto point = object && object->transform().childCount() > 0
                           ? ScreenPoint::CentreOf(&object->transform().GetChild(0)->gameObject())
                           : std::nullopt;
    if (!point) {
        Log::Error("ScreenPictures: no button in '" + objectName + "' on the screen");
        return false;
    }
    runner.Tap(*point);
    return true;
}

bool Press(HeadlessRunner& runner, const std::string& objectName) {
    const auto point = ScreenPoint::CentreOf(objectName);
    if (!point) {
        Log::Error("ScreenPictures: no button '" + objectName + "' on the screen");
        return false;
    }
    runner.Tap(*point);
    return true;
}

}  // namespace ScreenPictures
