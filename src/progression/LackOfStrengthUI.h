#pragma once
// The panel a level start opens when no stamina is left: decline (back to the main menu) or watch a video,
// which sets stamina to half the cap and starts the level whose start had failed.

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

protected:
    void Init() override;
};
