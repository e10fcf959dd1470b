#pragma once
// The win screen after a challenge level or the fourth main level: the level's coins (credited once, when
// the screen opens), the time and the steps used with the player's best of the level beside them ("最佳",
// this run included), the five-fold video, and the way on (the next challenge level, or home). Opening asks for an
// interstitial; a main level's time goes to the rank report.

#include <string>

#include "engine/core/Event.h"
#include "progression/ResultScreenUI.h"

class WinGameUI : public ResultScreenUI<WinGameUI> {
public:
    static constexpr Vector2 kShownPosition{0.0f, 105.0f};
    static constexpr Vector2 kHiddenPosition{0.0f, 165.0f};

    // The rank report: the whole seconds a won main level took. The rank service listens.
    static inline Event<int> rankReport;

    std::string WinGameMain = "WinGameMain_N";
    std::string TimeCountDownText = "TimeCountDownText_N";
    std::string StepRemainText = "StepRemainText_N";
    std::string BestText = "BestText_N";
    std::string ReturnHomeButton = "ReturnHomeButton_N";
    std::string NextLvButton = "NextLvButton_N";

    void ShowWinPanelEvent(bool value);
    void NextLvButtonEvent();
    void ReturnHomeButtonEvent();
    // Reports the share and asks the host to share (only while the screen is open); the scene binds it to
    // "ShareButton_N".
    void ShareButtonEvent();

    void ShowPanelEvent(bool value) override;

protected:
    void Init() override;

private:
    // Records this win in the level's best and shows the best.
    void ShowBest();
};
