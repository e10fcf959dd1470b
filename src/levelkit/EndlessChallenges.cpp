#include "levelkit/EndlessChallenges.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

EndlessChallenges::EndlessChallenges(const LevelDatabase& database)
    : first_(database.AuthoredChallengeCount()), reach_(first_ - 1) {
    catalogues_.cameraFOVs = database.cameraFOVs;
    catalogues_.obstacles = database.obstacles;
    catalogues_.movements = database.movements;
    catalogues_.movableObjects = database.movableObjects;
}

int EndlessChallenges::Count() const { return std::max(0, reach_ - first_ + 1); }

const Level* EndlessChallenges::Get(int n) const {
    const auto it = made_.find(n);
    return it == made_.end() ? nullptr : &it->second;
}

void EndlessChallenges::Reach(int unlocked) {
    // The level after the unlocked one is shown locked on the map and is the win screen's next level.
    reach_ = std::max(first_ - 1, unlocked + 1);
}

void EndlessChallenges::Want(int first, int last) {
    wantFirst_ = first;
    wantLast_ = last;
}

int EndlessChallenges::Next() const {
    // The unlocked level and the next come first: they are what the player can play now.
    for (int n = std::max(first_, reach_ - 1); n <= reach_; ++n)
        if (!Made(n)) return n;
    for (int n = std::max(first_, wantFirst_); n <= std::min(wantLast_, reach_); ++n)
        if (!Made(n)) return n;
    return -1;
}

bool EndlessChallenges::Work(int cars) {
    const int next = Next();
    if (next < 0) return false;
    if (!job_ || job_->Level() != next) job_.emplace(next, catalogues_);
    if (job_->Advance(cars)) {
        Keep(next, job_->Finish());
        job_.reset();
    }
    return true;
}

const Level* EndlessChallenges::MakeNow(int n) {
    if (!Reachable(n)) return nullptr;
    if (!Made(n)) {
        if (job_ && job_->Level() == n) {
            Keep(n, job_->Finish());
            job_.reset();
        } else {
            Keep(n, EndlessLevels::Make(n, catalogues_));
        }
    }
    return Get(n);
}

void EndlessChallenges::Keep(int n, std::optional<GeneratedLevel> level) {
    if (!level) {
        // Only a catalogue without cars gets here; the level stays missing and is not tried every frame.
        Log::Error("challenge level " + std::to_string(n) + " cannot be made");
        made_.emplace(n, Level());
        return;
    }
    made_.emplace(n, std::move(level->level));
}
