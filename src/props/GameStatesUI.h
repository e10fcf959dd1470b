#pragma once
// The in-level HUD: remaining steps and countdown, the prop row (one button per prop) and the five prop
// offers. An offer is a small frame that slides in over the board, tells what the next use of its prop gives
// and how many uses are spent, and sells that use for a rewarded video; while it is open the countdown is
// paused and the board takes no input. The add-steps and add-time offers open by themselves when steps or
// time run out; the other three open from their prop buttons. Declining an offer when steps or time are
// gone opens the lose screen.
//
// Widgets are reached by name; each prop button lives in its sub-group "Prop<id>_S" of "PropPanel_N".

#include <array>
#include <string>

#include "ui/UIBase.h"

class GameStatesUI : public UIBase<GameStatesUI> {
public:
    static constexpr int kPropCount = 5;
    static constexpr float kOfferFade = 0.5f;
    static constexpr Vector2 kOfferOpenPosition{0.0f, 75.0f};
    static constexpr Vector2 kOfferClosedPosition{0.0f, 150.0f};
    // Centre-to-centre distance of the shown prop buttons, which sit side by side without gaps.
    static constexpr float kPropSlotWidth = 150.0f;

    std::string CurStepRemainText = "CurStepRemainText_N";
    std::string CurTimeCountDownText = "CurTimeCountDownText_N";
    std::string PropPanel = "PropPanel_N";
    // Per offer, by prop index.
    std::array<std::string, kPropCount> MainFrame{"AddStepMain_N", "RemoveCarMain_N", "AddTimeCountDownMain_N",
                                                  "ReduceMain_N", "HyalineMain_N"};
    std::array<std::string, kPropCount> Mask{"AddStepMask_N", "RemoveCarMask_N", "AddTimeCountDownMask_N",
                                             "ReduceMask_N", "HyalineMask_N"};
    std::array<std::string, kPropCount> AmountText{"AddStepText_N", "RemoveCarText_N", "AddTimeCountDownText_N",
                                                   "ReduceText_N", "HyalineText_N"};
    std::array<std::string, kPropCount> UsesText{"AddStepPropText_N", "RemoveCarPropText_N",
                                                 "AddTimeCountDownPropText_N", "ReducePropText_N",
                                                 "HyalinePropText_N"};
    std::array<std::string, kPropCount> GetButton{"GetAddStepPropButton_N", "GetRemoveCarPropButton_N",
                                                  "GetAddTimeCountDownPropButton_N", "GetReducePropButton_N",
                                                  "GetHyalinePropButton_N"};
    std::array<std::string, kPropCount> NotGetButton{"NotGetAddStepPropButton_N", "NotGetRemoveCarPropButton_N",
                                                     "NotGetAddTimeCountDownPropButton_N",
                                                     "NotGetReducePropButton_N", "NotGetHyalinePropButton_N"};
    // Inside each prop sub-group.
    std::string PropButton = "PropButton_N";
    std::string AddIcon = "AddIcon_N";
    std::string PropUsesText = "PropUsesText_N";
    std::string PropAmountText = "PropAmountText_N";

    bool isShowAddStep = false;
    bool isShowRemoveCar = false;
    bool isShowAddTimeCountDown = false;
    bool isShowPropButton = false;
    bool isShowReduceCar = false;
    bool isShowHyalineCar = false;
    bool propButtonsEnabled = true;

    bool IsShowAddStep() const { return isShowAddStep; }
    void IsShowAddStep(bool value) { IsShowAddStepEvent(value); }
    bool IsShowRemoveCar() const { return isShowRemoveCar; }
    void IsShowRemoveCar(bool value) { IsShowRemoveCarEvent(value); }
    bool IsShowAddTimeCountDown() const { return isShowAddTimeCountDown; }
    void IsShowAddTimeCountDown(bool value) { IsShowAddTimeCountDownEvent(value); }
    bool IsShowPropButton() const { return isShowPropButton; }
    void IsShowPropButton(bool value) { IsShowPropButtonEvent(value); }
    bool IsShowReduceCar() const { return isShowReduceCar; }
    void IsShowReduceCar(bool value) { IsShowReduceCarEvent(value); }
    bool IsShowHyalineCar() const { return isShowHyalineCar; }
    void IsShowHyalineCar(bool value) { IsShowHyalineCarEvent(value); }
    // Whether the offer of a prop index is open.
    bool IsOfferOpen(int index) const;
    bool AnyOfferOpen() const;
    // An open offer is modal: the buttons under it (skip, home, pause) ask this and do not answer.
    static bool IsOfferShown();
    // Closes every open offer without resuming the countdown or deciding the level: the level ended under it.
    void CloseOffers();

    void ChangeStepRemain(int stepCount);
    // Whole seconds, shown as m:ss.
    void ChangeCurTimeCountDown(int time);

    void IsShowAddStepEvent(bool value);
    void IsShowRemoveCarEvent(bool value);
    void IsShowAddTimeCountDownEvent(bool value);
    void IsShowReduceCarEvent(bool value);
    void IsShowHyalineCarEvent(bool value);
    void IsShowPropButtonEvent(bool value);

    // Prop buttons (the second values of the remove, time, shorten and transparent buttons are not used).
    void UseAddStepRemainPropButton(int index);
    void UseRemoveCarPropButton(int index, int count);
    void UseAddTimeCountDownPropButton(int index, int count);
    void UseReduceCarPropButton(int index, int count);
    void UseHyalineCarPropButton(int index, int count);
    // The offer's video button: the use is applied once the video has been watched to the end.
    void GetPropByAD(int index);
    void NotGetAddStepPropButtonEvent();
    void NotGetRemoveCarPropButtonEvent();
    void NotGetAddTimeCountDownPropButtonEvent();

    // Rewrites every offer's amount and uses texts and every button's uses and amount labels.
    void PropFrameFresh();
    void ResetPropButton(int index, bool isActive);
    void ResetPropButtonClickCount();
    void ResetProp_4Button();
    void RestProp_5Btn(bool isExsit);
    // Off (the drag-car tutorial) keeps every prop button off, whatever else refreshes them, until it is on
    // again; on refreshes every button by its uses.
    void SetPropButtonEnable(bool isActive);

    void ShowPanelEvent(bool value) override;

protected:
    void Init() override;

private:
    // The shared steps of opening and closing an offer; `creation` leaves countdown and banner alone.
    void ShowOffer(int index, bool value, bool creation = false);
    template <typename Self>
    static auto& FlagOf(Self& self, int index);
    bool& OfferFlag(int index);
    void BtnInit();
    void ReportOfferOpened(int index);
    void ApplyWatchedUse(int index);
    void SetPropButtonLook(int index, bool usable);
    void RefreshButtonLabels(int index);
    // Shown prop sub-groups placed side by side, centred in the row.
    void LayoutPropRow();
    bool Offered(int index) const;
    static std::string PropGroupName(int index) { return "Prop" + std::to_string(index + 1) + "_S"; }
};
