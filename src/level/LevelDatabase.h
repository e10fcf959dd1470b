#pragma once
// The level database: main level groups (one variant per calendar day), challenge levels, camera fields of
// view and the catalogues of element definitions. Environment templates, textures and the skin lookup of a
// definition belong to the scene code and are not held here.

#include <cstdint>
#include <memory>
#include <vector>

#include "level/ChallengeLevelSource.h"
#include "level/ElementDefinitions.h"
#include "level/Level.h"

enum class LevelType { main = 0, challenge = 1 };

struct LevelTap {
    std::vector<Level> levels;
};

class LevelDatabase {
public:
    std::vector<::LevelTap> LevelTap;
    std::vector<::LevelTap> ChallengeLevelTap;
    std::vector<int> cameraFOVs;
    std::vector<std::shared_ptr<const Obstacle>> obstacles;
    std::vector<std::shared_ptr<const Movement>> movements;
    std::vector<std::shared_ptr<const MovableObject>> movableObjects;
    // The challenge levels after ChallengeLevelTap, when the game made a source for them.
    std::shared_ptr<ChallengeLevelSource> endlessChallenges;

    int LevelsCount() const { return static_cast<int>(LevelTap.size()); }
    // The authored challenge levels and the reachable ones after them.
    int ChallengeLevelsCount() const {
        return AuthoredChallengeCount() + (endlessChallenges ? endlessChallenges->Count() : 0);
    }
    int AuthoredChallengeCount() const { return static_cast<int>(ChallengeLevelTap.size()); }
    int cameraFOVsCount() const { return static_cast<int>(cameraFOVs.size()); }
    int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
    int MovementsCount() const { return static_cast<int>(movements.size()); }
    int MovableObjectsCount() const { return static_cast<int>(movableObjects.size()); }

    // challenge: the first level of challenge group `index`, past them the source's level (nothing while it is
    // not made). main: today's variant of main group `index`,
    // chosen by the UTC day number (group 1 runs three days behind, group 2 two days), with the log line
    // "第<index+1>关是类型 <variant+1>". Nothing for an index outside the groups or an empty group.
    const Level* GetLevel(int index, LevelType type) const;
    // The variant a main group of `variantCount` levels shows on `day` (non-negative for any day).
    static int DailyVariant(int index, std::int64_t day, int variantCount);

    // Field of view for a level index; 50 outside the table.
    int GetCameraFOV(int index) const;

    // Catalogue entries, or nothing outside the catalogue.
    std::shared_ptr<const Obstacle> GetObstacle(int index) const;
    std::shared_ptr<const Movement> GetMovement(int index) const;
    std::shared_ptr<const MovableObject> GetMovableObject(int index) const;

    // Catalogue index of a definition held by this database, or -1.
    int IndexOf(const Obstacle* definition) const;
    int IndexOf(const Movement* definition) const;
    int IndexOf(const MovableObject* definition) const;

    static constexpr int kDefaultCameraFOV = 50;
};
