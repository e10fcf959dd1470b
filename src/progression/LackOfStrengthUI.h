#pragma once
// The panel a level start opens when no stamina is left: decline (back to the main menu) or watch a video,
// which sets stamina to half the cap and starts the level whose start had failed.

#include <optional>
#include <string>

#include "ui/UIBase.h"

class LackOfStrengthUI : public UIBase<LackOfStrengthUI> {
public:
    std::string ForgetStrengthButton_N = "ForgetStrengthButton_N";
    std::string GetStrengthByADButton_N = "GetStrengthByADButton_N";

    void ShowPanelEvent(bool value) override;
    void ForgetStrengthButtonEvent();
    void GetStrengthByADButtonEvent();
    // The video's reward; a second answer to one request finds the panel closed and does nothing.
    void RestoreMaxStrength();
    // A start refused from a challenge cell leaves the run on the menu's main level; the panel keeps the
    // challenge level it asked for, which its video starts.
    void HoldChallengeStart(int lv) { heldChallenge = lv; }

private:
    std::optional<int> heldChallenge;

protected:
    void Init() override;
};
