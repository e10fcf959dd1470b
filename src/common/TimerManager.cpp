/*
 * Keeps running timers in one list and finished ones in a queue for reuse. AddTimer fills a new or
 * recycled timer and appends it; once per frame Update hands the game clock to Sweep, which steps
 * the listed timers, retires those already finished and compacts the list at the end. The sweeping
 * flag tells DeleteTimer whether it may erase a slot or only empty it.
 */
#include "common/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

void TimerManager::Awake() {
    Singleton<TimerManager>::Awake();
    if (Instance() == this) SceneManager::DontDestroyOnLoad(&gameObject());
}

std::shared_ptr<Timer> TimerManager::AddTimer(std::function<void()> onFinished, float delayTime, bool isLoop,
                                              std::function<void()> onUpdate) {
    if (std::isnan(delayTime)) {
        Log::Warning("TimerManager.AddTimer: the delay is not a number; the timer is due at once");
        delayTime = 0.0f;
    }
    std::shared_ptr<Timer> timer;
    if (availableQuene.empty()) {
        timer = std::make_shared<Timer>();
    } else {
        timer = std::move(availableQuene.front());
        availableQuene.pop_front();
    }
    timer->isFinish = false;
    timer->onFinished = std::move(onFinished);
    timer->onUpdate = std::move(onUpdate);
    timer->delayTime = delayTime;
    timer->isLoop = isLoop;
    // The due time is absolute: added at 10.0 with a delay of 0.5, the timer fires in the first
    // sweep whose clock reads 10.5 or more.
    timer->finishTime = Time::timeAsDouble() + delayTime;
    updateList.push_back(timer);
    return timer;
}

void TimerManager::DeleteTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer) {
        Log::Warning("计时器为空");
        return;
    }
    const auto found = std::find(updateList.begin(), updateList.end(), timer);
    if (found == updateList.end()) return;
    // Erasing during a sweep would shift later entries under Sweep's index, so the next one would
    // be skipped.
    if (sweeping)
        found->reset();
    else
        updateList.erase(found);
}

int TimerManager::TimerCount() const {
    return static_cast<int>(std::count_if(updateList.begin(), updateList.end(), [](const auto& t) { return t; }));
}

void TimerManager::Update() { Sweep(Time::timeAsDouble()); }

void TimerManager::Sweep(double now) {
    sweeping = true;
    // An index, not an iterator, because a callback may call AddTimer and make the vector
    // reallocate.
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        // Held here so that a callback deleting its own timer cannot free it while it runs.
        std::shared_ptr<Timer> timer = updateList[i];
        if (!timer) continue;
        if (timer->isFinish) {
            updateList[i].reset();
            availableQuene.push_back(std::move(timer));
            continue;
        }
        // A callback that throws is logged and ends its own timer's step only: one broken ticker must not
        // stop every timer after it, frame after frame.
        try {
            timer->Update(now);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("TimerManager: a timer callback threw something that is not an exception");
        }
    }
    sweeping = false;
    Compact();
}

void TimerManager::Compact() { std::erase(updateList, nullptr); }
