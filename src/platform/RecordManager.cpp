/*
 * Holds the recording state of levels in static fields: starting is just logged, and stopping
 * hands the shared timer to TimerManager if there is one.
 */
#include "platform/RecordManager.h"

#include "common/StaticResets.h"
#include "common/TimerManager.h"
#include "engine/core/Log.h"

float RecordManager::delayTime = 3.0f;
float RecordManager::curRecordTime = 0.0f;
float RecordManager::maxCurRecordTime = 300.0f;
std::shared_ptr<Timer> RecordManager::timer;

void RecordManager::ResetState() {
    // These repeat the start values of the definitions above; change both together, or a reset
    // state will differ from a fresh start.
    delayTime = 3.0f;
    curRecordTime = 0.0f;
    maxCurRecordTime = 300.0f;
    timer.reset();
}

void RecordManager::StartRecord() { Log::Info("录屏开始----"); }

void RecordManager::StopRecord() {
    if (TimerManager* timers = TimerManager::Instance()) timers->DeleteTimer(timer);
}

void RecordManager::CurRecordTime(float value) {
    if (value < 0.0f) {
        curRecordTime = 0.0f;
    } else if (curRecordTime > maxCurRecordTime) {
        curRecordTime = 0.0f;
        StopRecord();
    } else {
        curRecordTime = value;
    }
}

namespace {
[[maybe_unused]] const bool registered = StaticResets::Add("RecordManager", &RecordManager::ResetState);
}  // namespace
