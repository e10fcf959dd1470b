#pragma once
// One timer of the timer service (TimerManager): calls onFinished once delayTime seconds of game time have
// passed, once or every period, and onUpdate every frame until then. Only the service creates, runs and
// reuses timers; callers get a shared handle to delete theirs with, and must drop it once a one-shot timer
// has fired, because the service hands the same object out again to a later AddTimer.

#include <functional>

class Timer {
public:
    bool IsFinish() const { return isFinish; }

private:
    friend class TimerManager;

    // One frame's step on the game clock now: onUpdate, then, when due, onFinished (once for a one-shot
    // timer, after which the timer is stopped and lets go of both callbacks).
    void Update(double now);

    std::function<void()> onFinished;
    std::function<void()> onUpdate;
    // The clock runs in double precision so that long sessions do not shift when timers fire.
    double finishTime = 0.0;
    float delayTime = 0.0f;
    bool isLoop = false;
    bool isFinish = false;
};
