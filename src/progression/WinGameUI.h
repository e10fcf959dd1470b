#pragma once
// The win screen after a challenge level or the fourth main level. Now: opening credits the level's coins
// once and shows its coin, time and steps texts; the coin counter text and the multiply button state. Later work completes the slide and fade, the exit buttons, the interstitial, the
// rank report, the coin bounce and the analytics events.

#include <string>

#include "ui/UIBase.h"

class WinGameUI : public UIBase<WinGameUI> {
public:
    std::string GetCoinAmountText = "GetCoinAmountText_N";
    std::string TimeCountDownText = "TimeCountDownText_N";
    std::string StepRemainText = "StepRemainText_N";
    std::string GetMulButton = "GetMulButton_N";

    void ShowWinPanelEvent(bool value);
    void CollectCoin(int amount);
    void SetGetMulButtonActive(bool value);

    void ShowPanelEvent(bool value) override;
};
