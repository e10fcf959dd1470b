/*
 * Runs the stamina economy: InitStrengthData takes over the loaded record and starts a frame
 * timer, which feeds the remaining time to CurRestoreStrengthTimeEvent. Point changes from the
 * clock, a level start or a video go through CurStrengthEvent, which decides whether regeneration
 * runs, then saves and redraws. Both events depend on loaded, so the record must arrive before
 * anything is shown or written.
 */
#include "progression/StrengthUI.h"

#include <climits>
#include <cmath>

#include "common/TimerManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "progression/DataManager.h"
#include "progression/LackOfStrengthUI.h"

namespace {
constexpr float kPulseMin = 1.0f;
constexpr float kPulseMax = 1.2f;
constexpr float kPulseSeconds = 1.0f;
}  // namespace

void StrengthUI::OnDestroy() {
    if (timer)
        if (TimerManager* timers = TimerManager::Instance()) timers->DeleteTimer(timer);
    timer.reset();
    UIBase<StrengthUI>::OnDestroy();
}

void StrengthUI::InitStrengthData() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->strengthData) return;
    const StrengthData& record = *data->strengthData;
    maxStrength = record.maxStrength;
    maxRestoreStrengthTime = record.maxRestoreStrengthTime;
    curStrength = record.curStrength;
    loaded = true;
    // The clock goes before the stamina: CurStrengthEvent saves, and by then the record's
    // remaining time must be in the live field, or the default 300 s would be written instead.
    CurRestoreStrengthTimeEvent(record.curRestoreStrengthTime);
    CurStrengthEvent(record.curStrength);
    // An existing timer marks a repeated call, which must not register the button a second time.
    if (!timer) {
        AddButtonListener(RestoreStrengthByWatchADButton_N, [this] { RestoreStrengthByWatchADButton(); });
        DOScaleFrame(RestoreStrengthByWatchADButton_N, kPulseMin, kPulseMax, kPulseSeconds);
    }
    TimerManager* timers = TimerManager::Instance();
    if (!timers) {
        Log::Warning("StrengthUI: no timer service; stamina does not regenerate");
        return;
    }
    if (timer) timers->DeleteTimer(timer);
    WeakRef<StrengthUI> self(this);
    timer = timers->AddTimer(nullptr, 0.0f, true, [self] {
        if (self) self->CurRestoreStrengthTimeEvent(self->curRestoreStrengthTime - Time::deltaTime());
    });
}

bool StrengthUI::StartGameByUseStrength() {
    if (curStrength <= 0) {
        Log::Info("体力不足");
        if (LackOfStrengthUI* lack = LackOfStrengthUI::Instance()) lack->IsShowPanel(true);
        return false;
    }
    CurStrengthEvent(curStrength - 1);
    return true;
}

void StrengthUI::CurStrengthEvent(int value) {
    // The flag is raised first and lowered only at or above the cap: with a cap of 20, 12
    // regenerates and 25 does not. Negative input counts as 0.
    isRestoreStrength = true;
    if (value < 0) {
        curStrength = 0;
    } else {
        curStrength = value;
        if (value >= maxStrength) isRestoreStrength = false;
    }
    // Before the record is taken over, the fields hold scene defaults that must not replace saved
    // progress.
    if (!loaded) return;
    if (DataManager* data = DataManager::Instance()) data->Save();
    SetStrengthText();
}

void StrengthUI::CurRestoreStrengthTimeEvent(float value) {
    if (!loaded) return;
    showCoinTex();
    if (isRestoreStrength) {
        if (curStrength == maxStrength) {
            Log::Warning("体力已回满");
            isRestoreStrength = false;
            curRestoreStrengthTime = maxRestoreStrengthTime;
        }
        // The interval is refilled before the point is given, because that call saves. Overrun is
        // dropped and one call gives one point: at 19 points, -0.01 sets 300 s and 20 points, and
        // the flag falls, so the line after this block keeps 300.
        if (value < 0.0f) {
            curRestoreStrengthTime = maxRestoreStrengthTime;
            CurStrengthEvent(curStrength + 1);
        } else if (value >= maxRestoreStrengthTime) {
            curRestoreStrengthTime = maxRestoreStrengthTime;
        } else {
            curRestoreStrengthTime = value;
        }
    }
    if (!isRestoreStrength) curRestoreStrengthTime = curStrength < maxStrength ? value : maxRestoreStrengthTime;
    SetText(RestoreStrengthTimeText_N,
            CheckTimeToString(static_cast<int>(std::floor(std::max(curRestoreStrengthTime, 0.0f)))));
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
    // Comparing with INT_MAX - 5 avoids signed overflow; 18 becomes 23, which stops the clock
    // above the cap.
    CurStrengthEvent(curStrength > INT_MAX - kVideoRefill ? INT_MAX : curStrength + kVideoRefill);
    MiniManage::ReportEvent("video", "MainPanel", "EnergyVideo_Suceess", "2");
}

// Replaces the stamina instead of adding to it: with a cap of 20, 3 becomes 10.
void StrengthUI::RestoreMaxStrength() { CurStrengthEvent(maxStrength / 2); }

void StrengthUI::SaveStrengthData() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->strengthData) return;
    data->strengthData->curStrength = curStrength;
    data->strengthData->curRestoreStrengthTime = curRestoreStrengthTime;
    data->strengthData->curDateTime = Clock::UtcNowSeconds();
}

void StrengthUI::SetStrengthText() {
    std::string text = std::to_string(curStrength);
    if (isRestoreStrength) text += "/" + std::to_string(maxStrength);
    SetText(StrengthText_N, std::move(text));
}

void StrengthUI::showCoinTex() { SetText(coinText_N, std::to_string(GameController::CoinsCount())); }

std::string StrengthUI::CheckTimeToString(int time) {
    if (time < 0) time = 0;
    const int seconds = time % 60;
    return std::to_string(time / 60) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}
