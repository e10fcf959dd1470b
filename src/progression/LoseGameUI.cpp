#include "progression/LoseGameUI.h"

#include "engine/core/Log.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"

namespace {
const Color kEnabledTint{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDisabledTint{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void LoseGameUI::Init() {
    UIBase<LoseGameUI>::Init();
    AddButtonListener(ReturnHomeButton, [] { GameController::ReturnMainInterface(true); });
    AddButtonListener(BackHomeButton, [] { GameController::ReturnMainInterface(true); });
    AddButtonListener(GetMulCoinButton, [] {
        if (EnvironmentController* environment = LevelController::Environment) environment->GetMulReward(false);
    });
    AddButtonListener(AgainButton, [this] { AgainButtonEvent(); });
    IsShowPanel(false);
}

void LoseGameUI::ShowLosePanelEvent(bool value) {
    Log::Info("---LosePnl---Show---ShowLosePanelEvent---");
    if (value) MiniManage::showInterstitialAd();
    IsShowPanel(value);
    GameController::IsActiveTimeCountDown(false);
    if (!value) return;
    RecordManager::StopRecord();
    const bool challenge = GameController::levelType == LevelType::challenge;
    SetSelfActive(AgainButton, challenge);
    SetSelfActive(ReturnHomeButton, !challenge);
}

void LoseGameUI::ShowPanelEvent(bool value) {
    const bool opening = value && !isShowPanel;
    UIBase<LoseGameUI>::ShowPanelEvent(value);
    if (!opening) return;
    Log::Info("---LosePnl---Show---ShowPanelEvent---");
    MiniManage::ReportEvent("normal", "GamePanel",
                            "LoseGame_lv" + std::to_string(GameController::CurrentLevelId() + 1), "0");
    SetText(GetCoinAmountText, std::to_string(GameController::getCoinAmount));
    SetGetMulButtonActive(true);
    GameController::CollectCoins(GameController::getCoinAmount);
    GameAudioController::PlayLoseAudio();
    MiniManage::showBannerAd(true);
}

void LoseGameUI::AgainButtonEvent() {
    ShowLosePanelEvent(false);
    GameController::ReplayLevel();
}

void LoseGameUI::CollectCoin(int amount) { SetText(GetCoinAmountText, "+" + std::to_string(amount)); }

void LoseGameUI::SetGetMulButtonActive(bool value) {
    SetButtonActive(GetMulCoinButton, value);
    SetImageColor(GetMulCoinButton, value ? kEnabledTint : kDisabledTint);
}
