#include "progression/StrengthUI.h"

#include "engine/core/Log.h"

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
