#pragma once
// The win screen after a challenge level or the fourth main level. Now: opening asks for an interstitial,
// chooses the exit button (next challenge level, or home), and when shown credits the level's coins once,
// writes its coin, time and steps texts, enables the multiply button, plays the win sound and reports the
// win; the home, next-level and multiply buttons; the coin counter text. Later work completes the frame's
// slide and fade, the coin bounce, the rank report and sharing.

#include <string>

#include "ui/UIBase.h"

class WinGameUI : public UIBase<WinGameUI> {
public:
    std::string GetCoinAmountText = "GetCoinAmountText_N";
    std::string TimeCountDownText = "TimeCountDownText_N";
    std::string StepRemainText = "StepRemainText_N";
    std::string ReturnHomeButton = "ReturnHomeButton_N";
    std::string GetMulCoinButton = "GetMulCoinButton_N";
    std::string NextLvButton = "NextLvButton_N";

    void ShowWinPanelEvent(bool value);
    void CollectCoin(int amount);
    void SetGetMulButtonActive(bool value);
    void NextLvButtonEvent();

    void ShowPanelEvent(bool value) override;

protected:
    void Init() override;
};
