#pragma once
// Challenge levels past the authored list: level n is built by the generator from n alone (EndlessCurve's
// settings, seeds drawn from n) and offered only once the solver has proven it. A seed whose level is not
// proven, or that places fewer cars than the curve asks for, is replaced by the next seed of n; when no seed
// of the first few places them all, the proven level with the most cars is taken and its report counts the
// cars it has. The same n therefore gives the same level on every run and every platform.

#include <cstdint>
#include <optional>
#include <string>

#include "level/LevelDatabase.h"
#include "levelkit/EndlessCurve.h"
#include "levelkit/Generator.h"

namespace EndlessLevels {

inline constexpr int kFullAttempts = 6;  // seeds tried for a level with every car the curve asks for
inline constexpr int kMaxAttempts = 24;  // seeds tried before giving up on a proof

GeneratorParams Params(int n, int attempt);

// Level n in the making, a few cars at a time: the same level as Make, spread over as many calls as the
// caller likes.
class Job {
public:
    Job(int n, const LevelDatabase& catalogues);

    int Level() const { return n_; }
    // Places up to `cars` more cars (proving a finished seed counts as a car); true once the level is made or
    // cannot be.
    bool Advance(int cars);
    // Level n, tuned (step limit, countdown, props, camera) and proven; nothing (logged) only when the
    // catalogue holds no cars. Runs what is left first.
    std::optional<GeneratedLevel> Finish();

private:
    bool NextSeed();

    int n_;
    const LevelDatabase& catalogues_;
    int attempt_ = 0;
    GenerationJob seed_;
    std::optional<GeneratedLevel> best_;
    bool done_ = false;
    bool failed_ = false;
};

// Level n at once.
std::optional<GeneratedLevel> Make(int n, const LevelDatabase& catalogues);

// FNV-1a of the level's file text: equal on every platform exactly when the records are.
std::uint64_t RecordHash(const Level& level, const LevelDatabase& catalogues);

}  // namespace EndlessLevels
