#pragma once
// The challenge levels after the authored ones, made as the player reaches them: the unlocked level and the
// next one first, then the levels of the map page in view. Each is made by EndlessLevels::Job in slices of
// a few car placements a frame, so no frame waits for a whole level; a level is kept once made.

#include <map>
#include <optional>

#include "level/ChallengeLevelSource.h"
#include "level/LevelDatabase.h"
#include "levelkit/EndlessLevels.h"

class EndlessChallenges : public ChallengeLevelSource {
public:
    // The catalogues (and fields of view) of `database` are copied; its authored challenge count fixes where
    // the generated levels begin.
    explicit EndlessChallenges(const LevelDatabase& database);

    int Count() const override;
    const Level* Get(int n) const override;
    void Reach(int unlocked) override;
    void Want(int first, int last) override;
    bool Work(int cars) override;
    const Level* MakeNow(int n) override;

    int First() const { return first_; }

private:
    bool Reachable(int n) const { return n >= first_ && n <= reach_; }
    bool Made(int n) const { return made_.count(n) != 0; }
    // The most urgent level not made yet, or -1.
    int Next() const;
    void Keep(int n, std::optional<GeneratedLevel> level);

    LevelDatabase catalogues_;
    int first_;
    int reach_;  // the highest reachable level
    int wantFirst_ = -1;
    int wantLast_ = -1;
    std::map<int, Level> made_;
    std::optional<EndlessLevels::Job> job_;
};
