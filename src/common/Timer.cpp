#include "common/Timer.h"

#include <utility>

void Timer::Update(double now) {
    if (isFinish) return;
    if (onUpdate) onUpdate();
    if (now < finishTime) return;

    // A one-shot timer's callback is moved out before it runs: it is cleared once it has run, and must not be
    // destroyed while it is running.
    std::function<void()> lastRun;
    if (isLoop) {
        finishTime = now + delayTime;
    } else {
        isFinish = true;
        onUpdate = nullptr;
        lastRun = std::exchange(onFinished, nullptr);
    }
    const std::function<void()>& finished = isLoop ? onFinished : lastRun;
    if (finished) finished();
}
