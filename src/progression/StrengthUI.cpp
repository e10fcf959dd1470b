#include "progression/StrengthUI.h"

#include "engine/core/Log.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"

bool StrengthUI::StartGameByUseStrength() {
    if (curStrength <= 0) {
        Log::Info("体力不足");
        return false;
    }
    CurStrengthEvent(curStrength - 1);
    return true;
}

void StrengthUI::CurStrengthEvent(int value) { curStrength = value < 0 ? 0 : value; }

std::string StrengthUI::CheckTimeToString(int time) {
    if (time < 0) time = 0;
    const int seconds = time % 60;
    return std::to_string(time / 60) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

void StrengthUI::Init() {
    UIBase<StrengthUI>::Init();
    AddButtonListener(RestoreStrengthByWatchADButton_N, [this] { RestoreStrengthByWatchADButton(); });
}

void StrengthUI::RestoreStrengthByWatchADButton() {
    WeakRef<StrengthUI> self(this);
    ADManager::WatchAD(
        [self] {
            if (self) self->RestoreStrength();
        },
        "MainPanel", "EnergyVideo_Start", "1");
    MiniManage::ReportEvent("button", "MainPanel", "RestoreEnergyButton", "0");
}

void StrengthUI::RestoreStrength() {
    CurStrengthEvent(curStrength + kVideoRefill);
    MiniManage::ReportEvent("video", "MainPanel", "EnergyVideo_Suceess", "2");
}
