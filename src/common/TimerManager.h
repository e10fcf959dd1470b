#pragma once
// The game's one timer service. Any code can ask for a Timer that calls back after a delay of game time, once
// or every period, and optionally calls another callback every frame until then. The service sweeps its
// timers once per frame (its Update) on the scaled clock, so a slowed or stopped game clock slows or stops
// them too.
//
// The sweep walks updateList in order and reads its length anew after every entry: timers added by a callback
// take part in the same sweep. A timer deleted during the sweep leaves an empty slot that is compacted when
// the sweep ends, so no other timer is skipped or run twice because of it. A finished timer stays listed
// until the next sweep, which moves it to availableQuene; AddTimer hands queued timers out again, oldest
// first. A callback that throws is written to the log as an exception and the sweep goes on.
//
// The object of the service survives scene changes and is never destroyed.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "common/Singleton.h"
#include "common/Timer.h"

class TimerManager : public Singleton<TimerManager> {
public:
    // A per-frame ticker is AddTimer(f, 0, true, u): u then f every frame; a one-shot delay is
    // AddTimer(f, seconds).
    std::shared_ptr<Timer> AddTimer(std::function<void()> onFinished, float delayTime, bool isLoop = false,
                                    std::function<void()> onUpdate = nullptr);
    // No timer: warns "计时器为空". A timer that is not live is ignored. A deleted timer is not reused.
    void DeleteTimer(const std::shared_ptr<Timer>& timer);

    // Live timers, finished ones not yet swept included.
    int TimerCount() const;
    int ReusableCount() const { return static_cast<int>(availableQuene.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Sweep(double now);
    void Compact();

    // Slots emptied during a sweep hold null until it ends.
    std::vector<std::shared_ptr<Timer>> updateList;
    std::deque<std::shared_ptr<Timer>> availableQuene;
    bool sweeping = false;
};
