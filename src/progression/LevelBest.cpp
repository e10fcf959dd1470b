/*
 * Builds a store key for the level in play, merges a win into its stored best and rates that best
 * in stars. The records live in Prefs under three keys per level and nothing is cached here, so
 * Get and Record must be given the same level string.
 */
#include "progression/LevelBest.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"

namespace LevelBest {
namespace {

std::string Field(const char* field, const std::string& level) {
    return std::string("Best") + field + "_" + level;
}

}  // namespace

std::string ChallengeKey(int id) { return "challenge_" + std::to_string(id); }

std::string CurrentLevelKey() {
    const int id = GameController::CurrentLevelId();
    if (GameController::levelType == LevelType::challenge) return ChallengeKey(id);
    const auto& groups = GameController::LevelDatabase().LevelTap;
    // An id outside the database counts as having one variant.
    const int variants = id >= 0 && id < static_cast<int>(groups.size())
                             ? static_cast<int>(groups[static_cast<size_t>(id)].levels.size())
                             : 1;
    return "main_" + std::to_string(id) + "_v" +
           std::to_string(LevelDatabase::DailyVariant(id, Clock::DayNumber(), variants));
}

std::optional<LevelBestRecord> Get(const std::string& level) {
    // The steps key alone decides whether a record exists.
    if (!Prefs::HasKey(Field("Steps", level))) return std::nullopt;
    LevelBestRecord best;
    best.steps = std::max(0, Prefs::GetInt(Field("Steps", level)));
    best.seconds = std::max(0, Prefs::GetInt(Field("Time", level)));
    best.cars = std::max(0, Prefs::GetInt(Field("Cars", level)));
    return best;
}

LevelBestRecord Record(const std::string& level, int steps, int seconds, int cars) {
    LevelBestRecord best{steps, seconds, cars};
    if (const std::optional<LevelBestRecord> before = Get(level)) {
        // Steps and seconds improve separately: 12 steps in 90 s after 15 steps in 60 s is kept as
        // 12 and 60.
        best.steps = std::min(best.steps, before->steps);
        best.seconds = std::min(best.seconds, before->seconds);
    }
    Prefs::SetInt(Field("Steps", level), best.steps);
    Prefs::SetInt(Field("Time", level), best.seconds);
    Prefs::SetInt(Field("Cars", level), best.cars);
    return best;
}

int Stars(const std::optional<LevelBestRecord>& best) {
    if (!best) return 0;
    const int wasted = best->steps - best->cars;
    if (wasted <= 0) return 3;
    // With 45 cars the limit is max(2, 4) = 4, so 49 steps give two stars and 50 give one.
    return wasted <= std::max(kFewExtraMoves, best->cars / 10) ? 2 : 1;
}

}  // namespace LevelBest
