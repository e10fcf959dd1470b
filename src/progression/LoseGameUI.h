#pragma once
// The lose screen. Now: opening stops the countdown and the screen recording and credits the level's coins
// once; the coin counter text and the multiply button state. Later work completes the slide and fade, the
// retry and home buttons, the interstitial, the lose sound and the analytics events.

#include <string>

#include "ui/UIBase.h"

class LoseGameUI : public UIBase<LoseGameUI> {
public:
    std::string GetCoinAmountText = "GetCoinAmountText_N";
    std::string GetMulButton = "GetMulButton_N";

    void ShowLosePanelEvent(bool value);
    void CollectCoin(int amount);
    void SetGetMulButtonActive(bool value);

    void ShowPanelEvent(bool value) override;
};
