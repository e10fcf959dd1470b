#pragma once
// Stamina: one point starts a level. The panel owns the live stamina values and the regeneration clock (a
// per-frame timer of the timer service: one point every 300 s while stamina is below the cap of 20), shows
// the bar's texts ("12/20" while regenerating, the stamina alone at or above the cap; the countdown to the
// next point; the coin count) and answers the main menu's video button (+5, also above the cap). Every
// stamina change is written through DataManager::Save() at once, the clock's value with it.
//
// DataManager hands it the loaded record 0.25 s after start (InitStrengthData); until then the gate grants
// from the value the scene holds (the cap), and nothing is shown or saved.

#include <memory>
#include <string>

#include "ui/UIBase.h"

class Timer;

class StrengthUI : public UIBase<StrengthUI> {
public:
    static constexpr int kMaxStrength = 20;
    static constexpr float kRestoreInterval = 300.0f;
    static constexpr int kVideoRefill = 5;

    std::string StrengthText_N = "StrengthText_N";
    std::string RestoreStrengthTimeText_N = "RestoreStrengthTimeText_N";
    std::string RestoreStrengthByWatchADButton_N = "RestoreStrengthByWatchADButton_N";
    std::string coinText_N = "coinText_N";

    // True while stamina is below the cap and the clock counts down.
    bool isRestoreStrength = false;
    int maxStrength = kMaxStrength;
    int curStrength = kMaxStrength;
    float curRestoreStrengthTime = kRestoreInterval;
    float maxRestoreStrengthTime = kRestoreInterval;
    std::shared_ptr<Timer> timer;
    // The stamina screen's pending flag (cleared when a next level start was refused or the menu returned).
    bool flag = false;

    // Takes DataManager's loaded record over and starts the clock.
    void InitStrengthData();
    // True (a point spent and saved) when stamina is above 0; otherwise the lack-of-stamina panel opens.
    bool StartGameByUseStrength();
    void CurStrengthEvent(int value);
    // The clock, every frame: a value below zero gives the point that came due.
    void CurRestoreStrengthTimeEvent(float value);
    void RestoreStrengthByWatchADButton();
    void RestoreStrength();
    // Stamina = half the cap (the lack-of-stamina panel's video).
    void RestoreMaxStrength();
    // Copies the live values into DataManager's record, stamped with the current UTC time.
    void SaveStrengthData();
    void SetStrengthText();
    void showCoinTex();
    // Minutes, ":", seconds with a leading 0 below 10 (65 -> "1:05"); negative times show as 0:00.
    static std::string CheckTimeToString(int time);

protected:
    void OnDestroy() override;

private:
    bool loaded = false;
};
