#pragma once
// The player's best run of each level, kept in the preference store: the fewest steps and the shortest time
// a win took (each on its own, so the best time may come from another run than the best steps), and the
// level's number of cars, from which the challenge map draws its stars:
//   three stars  no wasted move: as many steps as cars (each move took a car out),
//   two stars    a few extra moves: at most kFewExtraMoves, or a tenth of the cars on large levels,
//   one star     any other win.
// A main level is kept per daily variant, a challenge level per index. Keys are "Best<field>_<level>" with
// <level> "challenge_7" or "main_3_v2"; a level never won has none, and stores of older versions need none.

#include <optional>
#include <string>

#include "level/LevelDatabase.h"

struct LevelBestRecord {
    int steps = 0;
    int seconds = 0;
    int cars = 0;
};

namespace LevelBest {

inline constexpr int kFewExtraMoves = 2;

// The level in play (type, id and, for a main level, today's variant).
std::string CurrentLevelKey();
std::string ChallengeKey(int id);

std::optional<LevelBestRecord> Get(const std::string& level);
// Keeps what this win improves; returns the best after it.
LevelBestRecord Record(const std::string& level, int steps, int seconds, int cars);

// 1 to 3; 0 for a level never won.
int Stars(const std::optional<LevelBestRecord>& best);

}  // namespace LevelBest
