#pragma once
// The screen-recording hook of levels: logs the start; stopping asks the timer service to delete a recording
// timer that is never started, so the service answers with its warning. No recording is made on these
// platforms.

#include <memory>

class Timer;

class RecordManager {
public:
    static float delayTime;
    static float curRecordTime;
    static float maxCurRecordTime;
    static std::shared_ptr<Timer> timer;

    static void StartRecord();
    static void StopRecord();
    static float CurRecordTime() { return curRecordTime; }
    static void CurRecordTime(float value);

    static void ResetState();
};
