/*
 * Answers lookups by index into the level groups, the camera table and the element catalogues.
 * Main groups go through DailyVariant with the current day number, challenge groups use their
 * first level, and later challenge indices go to the optional source. A bad index gives null, or
 * the default field of view, instead of an error.
 */
#include "level/LevelDatabase.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

template <typename T>
std::shared_ptr<const T> Entry(const std::vector<std::shared_ptr<const T>>& catalogue, int index) {
    if (index < 0 || index >= static_cast<int>(catalogue.size())) return nullptr;
    return catalogue[static_cast<size_t>(index)];
}

// Compares addresses, not contents, so an equal copy of a definition gives -1.
template <typename T>
int Find(const std::vector<std::shared_ptr<const T>>& catalogue, const T* definition) {
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].get() == definition) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Wraps the shifted day into 0..variantCount-1, and gives 0 for a count of zero or less.
int LevelDatabase::DailyVariant(int index, std::int64_t day, int variantCount) {
    if (variantCount <= 0) return 0;
    if (index == 1) day -= 3;
    if (index == 2) day -= 2;
    // A plain remainder goes negative for the shifted groups in the first days after the epoch.
    const std::int64_t n = variantCount;
    // Group 1 on day 1 with 5 variants: the day becomes -2, -2 % 5 is -2, adding 5 gives 3, so
    // variant 3.
    return static_cast<int>(((day % n) + n) % n);
}

const Level* LevelDatabase::GetLevel(int index, LevelType type) const {
    // The source gets the overall challenge index, not one counted from its own first level.
    // Negative indices fail this test and are caught by the range check below.
    if (type == LevelType::challenge && index >= AuthoredChallengeCount() && endlessChallenges)
        return index < ChallengeLevelsCount() ? endlessChallenges->Get(index) : nullptr;
    const std::vector<::LevelTap>& groups = type == LevelType::challenge ? ChallengeLevelTap : LevelTap;
    if (index < 0 || index >= static_cast<int>(groups.size())) return nullptr;
    const std::vector<Level>& levels = groups[static_cast<size_t>(index)].levels;
    if (levels.empty()) return nullptr;
    if (type == LevelType::challenge) return &levels.front();
    const int variant = DailyVariant(index, Clock::DayNumber(), static_cast<int>(levels.size()));
    Log::Info("第" + std::to_string(index + 1) + "关是类型 " + std::to_string(variant + 1));
    return &levels[static_cast<size_t>(variant)];
}

int LevelDatabase::GetCameraFOV(int index) const {
    if (index < 0 || index >= cameraFOVsCount()) return kDefaultCameraFOV;
    return cameraFOVs[static_cast<size_t>(index)];
}

std::shared_ptr<const Obstacle> LevelDatabase::GetObstacle(int index) const { return Entry(obstacles, index); }
std::shared_ptr<const Movement> LevelDatabase::GetMovement(int index) const { return Entry(movements, index); }
std::shared_ptr<const MovableObject> LevelDatabase::GetMovableObject(int index) const {
    return Entry(movableObjects, index);
}

int LevelDatabase::IndexOf(const Obstacle* definition) const { return Find(obstacles, definition); }
int LevelDatabase::IndexOf(const Movement* definition) const { return Find(movements, definition); }
int LevelDatabase::IndexOf(const MovableObject* definition) const { return Find(movableObjects, definition); }
