#pragma once
// The rank hook: it hears the win screen's report of the player's time on a main level (WinGameUI::rankReport).
// There is no leaderboard behind it, so a submission only runs its one-frame routine and nothing is stored or
// sent.

#include <string>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class RankManager : public Singleton<RankManager> {
public:
    // value: whole seconds, as decimal text.
    void SetImRankData(const std::string& value);
    void GetImRankData();

    int submissions() const { return submissions_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Submit(std::string value);

    Event<int>::Id reportId_ = 0;

    int submissions_ = 0;
};
