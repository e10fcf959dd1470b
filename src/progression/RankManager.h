#pragma once
// The rank hook: the win screen hands it the player's time on a main level. There is no leaderboard behind
// it, so a submission only runs its one-frame routine and nothing is stored or sent.

#include <string>

#include "common/Singleton.h"
#include "engine/core/Routine.h"

class RankManager : public Singleton<RankManager> {
public:
    // value: whole seconds, as decimal text.
    void SetImRankData(const std::string& value);
    void GetImRankData();

    int submissions() const { return submissions_; }

private:
    Routine Submit(std::string value);

    int submissions_ = 0;
};
