#include "progression/LoseGameUI.h"

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "platform/RecordManager.h"

void LoseGameUI::ShowLosePanelEvent(bool value) {
    Log::Info("---LosePnl---Show---ShowLosePanelEvent---");
    GameController::IsActiveTimeCountDown(false);
    if (value) RecordManager::StopRecord();
    IsShowPanel(value);
}

void LoseGameUI::ShowPanelEvent(bool value) {
    const bool opening = value && !isShowPanel;
    UIBase<LoseGameUI>::ShowPanelEvent(value);
    if (!opening) return;
    Log::Info("---LosePnl---Show---ShowPanelEvent---");
    SetText(GetCoinAmountText, std::to_string(GameController::getCoinAmount));
    SetGetMulButtonActive(true);
    GameController::CollectCoins(GameController::getCoinAmount);
}

void LoseGameUI::CollectCoin(int amount) { SetText(GetCoinAmountText, "+" + std::to_string(amount)); }

void LoseGameUI::SetGetMulButtonActive(bool value) {
    SetButtonActive(GetMulButton, value);
    SetImageColor(GetMulButton, value ? Color(1.0f) : Color(0.5f, 0.5f, 0.5f, 1.0f));
}
