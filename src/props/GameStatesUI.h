#pragma once
// The in-level HUD: remaining steps and countdown, the prop buttons and the add-steps / add-time offers.
// Now: the two value texts, the offer flags with their countdown pause and board-input switch, the prop
// buttons' enabled state from the inventory, and the panel's show/hide. Later work completes the offer
// frames' slide and fade, the amount and uses texts, the video purchase of props and the analytics events.

#include <string>

#include "ui/UIBase.h"

class GameStatesUI : public UIBase<GameStatesUI> {
public:
    std::string CurStepRemainText = "CurStepRemainText_N";
    std::string CurTimeCountDownText = "CurTimeCountDownText_N";
    std::string PropPanel = "PropPanel_N";

    bool isShowAddStep = false;
    bool isShowAddTimeCountDown = false;
    bool isShowPropButton = false;

    bool IsShowAddStep() const { return isShowAddStep; }
    void IsShowAddStep(bool value) { IsShowAddStepEvent(value); }
    bool IsShowAddTimeCountDown() const { return isShowAddTimeCountDown; }
    void IsShowAddTimeCountDown(bool value) { IsShowAddTimeCountDownEvent(value); }
    bool IsShowPropButton() const { return isShowPropButton; }
    void IsShowPropButton(bool value) { IsShowPropButtonEvent(value); }

    void ChangeStepRemain(int stepCount);
    // Whole seconds, shown as m:ss.
    void ChangeCurTimeCountDown(int time);
    // Opening pauses the countdown (and, for steps, board input); closing resumes them.
    void IsShowAddStepEvent(bool value);
    void IsShowAddTimeCountDownEvent(bool value);
    void IsShowPropButtonEvent(bool value);
    void PropFrameFresh();
    void ResetPropButton(int index, bool isActive);
    void ResetPropButtonClickCount();
    void ResetProp_4Button();
    void RestProp_5Btn(bool isExsit);
    void SetPropButtonEnable(bool isActive);

protected:
    void Init() override;

private:
    std::string PropGroupName(int index) const { return "Prop" + std::to_string(index + 1) + "_S"; }
    void SetPropButtonLook(int index, bool usable);
};
