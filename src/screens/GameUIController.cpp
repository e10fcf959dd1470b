/*
 * Turns taps on the home and in-level buttons into game actions, panel openings and usage reports,
 * and keeps the coin and level labels current. Start ties each assigned button to a member
 * function and subscribes to coin changes; OnDestroy undoes both. Two flags gate taps: the static
 * isBtnUse, and isActive, which every SetButton call overwrites. Opening the settings inside a
 * level stops a running countdown and leaves a mark on the settings panel, whose close button uses
 * it to start the countdown again.
 */
#include "screens/GameUIController.h"

#include "common/StaticResets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "flow/GameController.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "progression/TutorialUI.h"
#include "props/GameStatesUI.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "screens/ChallengeUI.h"
#include "screens/RankUI.h"
#include "screens/SettingUI.h"
#include "screens/SkinShopUI.h"
#include "ui/LTToastManager.h"

bool GameUIController::isBtnUse = true;
bool GameUIController::developerMode = false;

namespace {
constexpr float kButtonScaleDuration = 0.5f;

// Level ids count from zero, so offset 1 gives the number the player sees: id 4 becomes "5".
std::string LevelNumber(int offset) { return std::to_string(GameController::CurrentLevelId() + offset); }
}  // namespace

// Keeps the listener's id beside its button so OnDestroy can remove exactly this one. The lambda
// holds a bare this, so it must not outlive the controller. A button left null is skipped, which
// lets a scene omit some.
void GameUIController::Bind(Button* button, void (GameUIController::*handler)()) {
    if (button) bindings.emplace_back(button, button->onClick().Add([this, handler] { (this->*handler)(); }));
}

void GameUIController::Start() {
    coinsId = GameController::coinsChanged.Add([this](int balance) { SetCoinsAmount(balance); });
    Bind(replayButton, &GameUIController::ReplayButton);
    Bind(skipButton, &GameUIController::SkipButton);
    Bind(shopButton, &GameUIController::ShopButton);
    Bind(rankButton, &GameUIController::RankButtonEvent);
    Bind(settingButton, &GameUIController::SettingButtonEvent);
    Bind(mainPlayButton, &GameUIController::mainPlayButtonEvent);
    Bind(challengeButton, &GameUIController::challengeButtonEvent);
    Bind(firstLevelButton, &GameUIController::FirstLevelButton);
    Bind(nextLevelButton, &GameUIController::NextLevelButton);
    Bind(previousLevelButton, &GameUIController::PreviousLevel);
    Bind(hideDevButton, &GameUIController::HideButton);
    if (devPanel) devPanel->SetActive(developerMode);
    // The subscription only reports later changes, so the label needs the present balance once
    // here.
    SetCoinsAmount(GameController::CoinsCount());
}

void GameUIController::OnDestroy() {
    GameController::coinsChanged.Remove(coinsId);
    for (auto& [button, id] : bindings) button->onClick().Remove(id);
    bindings.clear();
}

void GameUIController::mainPlayButtonEvent() {
    if (isBtnUse) GameController::StartGame_MainType();
}

void GameUIController::challengeButtonEvent() {
    if (!isBtnUse) return;
    // Open does nothing without a panel, so the instance is tested here to give the player an
    // answer.
    if (ChallengeUI::Instance())
        ChallengeUI::Open();
    else
        LTToastManager::Show("挑战模式即将开放");
}

// The settings panel's replay button runs this too, which is why that panel is closed here. A tap
// refused by the car checks has still hidden the banner and sent its report, but changes nothing
// in the level.
void GameUIController::ReplayButton() {
    if (GameStatesUI::IsOfferShown()) return;
    MiniManage::showBannerAd(false);
    MiniManage::ReportEvent("button", "GamePanel", "ReplayButton_lv" + LevelNumber(1), "0");
    if (LevelObjectsSpawner::CheckCarIsMoving() || LevelObjectsSpawner::CheckIsLastCar()) return;
    GameController::ReplayLevel();
    GameAudioController::PlayButtonAudio();
    if (SettingUI* settings = SettingUI::Instance()) settings->IsShowPanel(false);
    if (TutorialUI* tutorial = TutorialUI::Instance()) tutorial->IsShowDragCarTutorial(false);
    if (replayButton) replayButton->enabled(false);
    if (skipButton) skipButton->enabled(false);
}

void GameUIController::SkipButton() {
    if (GameStatesUI::IsOfferShown()) return;
    GameAudioController::PlayButtonAudio();
    // The level is skipped only from the callback handed to WatchAD, not by the tap itself. The
    // callback captures this, so the controller has to be alive when it runs.
    ADManager::WatchAD([this] { SkipButtonSuccess(); }, "GamePanel",
                       "SkipLevelVideo_lv" + LevelNumber(0) + "_Start", "1");
    MiniManage::ReportEvent("button", "GamePanel", "SkipLevelButton_lv" + LevelNumber(1), "0");
}

// The report reads the level id after SkipLevel, so it carries whatever id that call leaves
// behind.
void GameUIController::SkipButtonSuccess() {
    GameController::TurnsAfterRewardVideo = 0;
    GameController::SkipLevel();
    MiniManage::ReportEvent("video", "GamePanel", "SkipLevelVideo_lv" + LevelNumber(1) + "_Success", "2");
}

void GameUIController::ShopButton() {
    // A tap while the last level's objects are still being taken away waits for the menu to settle.
    if (!isActive || !isBtnUse) return;
    GameAudioController::PlayButtonAudio();
    if (SkinShopUI* shop = SkinShopUI::Instance())
        shop->IsShowPanel(true);
    else
        Log::Warning("GameUIController: no skin shop in the scene");
    // Besides shrinking the button this clears isActive, so further shop taps return at the top
    // until some SetButton call passes true.
    SetButton(shopButton, false);
    MiniManage::ReportEvent("button", "MainPanel", "ShopButton", "0");
}

void GameUIController::RankButtonEvent() {
    if (RankUI* rank = RankUI::Instance())
        rank->IsShowPanel(true);
    else
        LTToastManager::Show("排行榜即将开放");
}

void GameUIController::SettingButtonEvent() {
    if (GameStatesUI::IsOfferShown()) return;
    MiniManage::showBannerAd(true);
    SettingUI* settings = SettingUI::Instance();
    if (settings) settings->IsShowPanel(true);
    // Only a countdown that is running gets paused and marked. One that was already stopped leaves
    // the mark alone, so closing the panel does not start it by mistake.
    if (GameController::isGameStage && GameController::IsActiveTimeCountDown()) {
        GameController::IsActiveTimeCountDown(false);
        if (settings) settings->pausedCountdown = true;
    }
    MiniManage::ReportEvent("button", "GamePanel", "SettingButton", "0");
}

void GameUIController::SetCoinsAmount(int amount) {
    if (coinsAmountText) coinsAmountText->text(std::to_string(amount));
}

// Takes a zero-based level: 0 is shown as 1. Hiding leaves the old text in place, so showing it
// again needs the level passed anew.
void GameUIController::SetLevelText(int level, bool flag) {
    if (!levelText) return;
    levelText->gameObject().SetActive(flag);
    if (flag) levelText->text("第   " + std::to_string(level + 1) + "   关");
}

// isActive is one flag shared by all buttons, set even when button is null, and the last call
// wins. The enabled state switches at once, while the scale takes half a second to follow.
void GameUIController::SetButton(Button* button, bool value) {
    isActive = value;
    if (!button) return;
    button->enabled(value);
    Tween::Scale(button->transform(), value ? 1.0f : 0.0f, kButtonScaleDuration);
}

// All four calls pass the same value, so isActive ends equal to it even if some buttons are null.
void GameUIController::setMainUIBtn(bool value) {
    SetButton(shopButton, value);
    SetButton(rankButton, value);
    SetButton(mainPlayButton, value);
    SetButton(challengeButton, value);
    SetSettingButtonImage(value);
    // The skip button belongs to a level: it shows exactly while the menu buttons do not.
    if (skipButton) skipButton->gameObject().SetActive(!value);
}

void GameUIController::SetSettingButtonImage(bool value) {
    if (!settingButtonImage) return;
    const std::shared_ptr<Sprite>& sprite = value ? settingMainSprite : settingGameSprite;
    // A look that was not supplied keeps the present picture instead of blanking the button.
    if (!sprite) return;
    settingButtonImage->sprite(sprite);
    // The two looks may differ in size, so the rect is fitted again after each swap.
    settingButtonImage->SetNativeSize();
}

// Changes only whether the button is enabled; unlike SetButton it leaves the scale and isActive
// alone.
void GameUIController::SetSettingButton(bool value) {
    if (settingButton) settingButton->enabled(value);
}

void GameUIController::FirstLevelButton() {
    if (!GameController::WinStage) GameController::FirstLevelDev();
}

// Moves on by destroying the current level instead of asking for a level by number. Like the other
// two level jumps, it is ignored during the win stage.
void GameUIController::NextLevelButton() {
    if (!GameController::WinStage) LevelController::DestroyLevel();
}

void GameUIController::PreviousLevel() {
    if (!GameController::WinStage) GameController::PrevLevelDev();
}

void GameUIController::HideButton() {
    if (devPanel) devPanel->SetActive(false);
}

namespace {
// Registration happens during static initialization, with no call needed from elsewhere.
// ResetState restores isBtnUse but leaves developerMode as it was set.
[[maybe_unused]] const bool registered = StaticResets::Add("GameUIController", &GameUIController::ResetState);
}  // namespace
