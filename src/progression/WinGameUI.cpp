#include "progression/WinGameUI.h"

#include "flow/GameController.h"

void WinGameUI::ShowWinPanelEvent(bool value) { IsShowPanel(value); }

void WinGameUI::ShowPanelEvent(bool value) {
    const bool opening = value && !isShowPanel;
    UIBase<WinGameUI>::ShowPanelEvent(value);
    if (!opening) return;
    SetText(GetCoinAmountText, std::to_string(GameController::getCoinAmount));
    SetText(TimeCountDownText, GameController::GetFinishLevelTime());
    SetText(StepRemainText, GameController::GetFinishLevelStepRemain());
    SetGetMulButtonActive(true);
    GameController::CollectCoins(GameController::getCoinAmount);
}

void WinGameUI::CollectCoin(int amount) { SetText(GetCoinAmountText, "+" + std::to_string(amount)); }

void WinGameUI::SetGetMulButtonActive(bool value) {
    SetButtonActive(GetMulButton, value);
    SetImageColor(GetMulButton, value ? Color(1.0f) : Color(0.5f, 0.5f, 0.5f, 1.0f));
}
