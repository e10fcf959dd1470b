#pragma once
// Stamina: one point starts a level. Now: the gate spends a point and grants while any is left (20 at start,
// the cap), refuses at 0 with a log line; the main menu's video refill (+5) on
// "RestoreStrengthByWatchADButton_N"; the pending flag of the stamina screen. Later work completes
// regeneration over time, the stored record, the texts and the lack-of-stamina screen.

#include <string>

#include "ui/UIBase.h"

class StrengthUI : public UIBase<StrengthUI> {
public:
    static constexpr int kMaxStrength = 20;
    static constexpr int kVideoRefill = 5;

    std::string RestoreStrengthByWatchADButton_N = "RestoreStrengthByWatchADButton_N";
    int maxStrength = kMaxStrength;
    int curStrength = kMaxStrength;
    // The stamina screen's pending flag (cleared when a next level start was refused or the menu returned).
    bool flag = false;

    // True (a point spent) when stamina is above 0; false otherwise.
    bool StartGameByUseStrength();
    void CurStrengthEvent(int value);
    void RestoreStrengthByWatchADButton();
    void RestoreStrength();
    // Minutes, ":", seconds with a leading 0 below 10 (65 -> "1:05"); negative times show as 0:00.
    static std::string CheckTimeToString(int time);

protected:
    void Init() override;
};
