#pragma once
// The lose screen: the level's coins (credited once, when the screen opens), the five-fold video, and the
// way on (retry for a challenge level, home for a main level). Opening asks for an interstitial; opening
// and closing stop the countdown, and opening stops the screen recording.

#include <string>

#include "progression/ResultScreenUI.h"

class LoseGameUI : public ResultScreenUI<LoseGameUI> {
public:
    static constexpr Vector2 kShownPosition{0.0f, 105.0f};
    static constexpr Vector2 kHiddenPosition{0.0f, 205.0f};

    std::string LoseGameMain = "LoseGameMain_N";
    std::string ReturnHomeButton = "ReturnHomeButton_N";
    std::string BackHomeButton = "BackHomeButton_N";
    std::string AgainButton = "AgainButton_N";
    std::string TitleText = "LoseTitleText_N";
    // A lost challenge level and a lost main level say so in their own words.
    static constexpr const char* kChallengeTitle = "挑战失败";
    static constexpr const char* kMainTitle = "闯关失败";

    void ShowLosePanelEvent(bool value);
    void AgainButtonEvent();
    void ReturnHomeButtonEvent();
    // Reports the share and asks the host to share (only while the screen is open); the scene binds it to
    // "ShareButton_N".
    void ShareButtonEvent();

    void ShowPanelEvent(bool value) override;

protected:
    void Init() override;
};
