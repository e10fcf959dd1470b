#pragma once
// The lose screen. Now: opening asks for an interstitial, stops the countdown and the screen recording and
// chooses between retry (challenge levels) and home (main levels); when shown it credits the level's coins
// once, enables the multiply button, plays the lose sound and reports the loss; the home, retry and multiply
// buttons; the coin counter text. Later work completes the frame's slide and fade, the coin bounce and
// sharing.

#include <string>

#include "ui/UIBase.h"

class LoseGameUI : public UIBase<LoseGameUI> {
public:
    std::string GetCoinAmountText = "GetCoinAmountText_N";
    std::string ReturnHomeButton = "ReturnHomeButton_N";
    std::string BackHomeButton = "BackHomeButton_N";
    std::string GetMulCoinButton = "GetMulCoinButton_N";
    std::string AgainButton = "AgainButton_N";

    void ShowLosePanelEvent(bool value);
    void CollectCoin(int amount);
    void SetGetMulButtonActive(bool value);
    void AgainButtonEvent();

    void ShowPanelEvent(bool value) override;

protected:
    void Init() override;
};
