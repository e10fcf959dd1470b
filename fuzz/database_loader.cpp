// Fuzzes the level database loader with a hostile database file and hostile level files. The input is the
// database text, then the level files, each after a NUL byte (which no JSON text holds); a level name the
// database asks for reads the level file its hash picks, or finds no file when there is none.
//
// Beyond "never crash", what the loader promises the game: it asks only for names inside the database's
// folder; an accepted database has the main groups the game needs, none of them empty; every level the game
// can ask for is there, whatever the day; every placement refers to a definition in this database's
// catalogues.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "level/LevelLoader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::string_view> SplitAtNul(std::string_view input) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

void CheckRecordsAreCatalogued(const Level& level, const LevelDatabase& db) {
    Require(!level.movableObjects.empty());
    for (const auto& car : level.movableObjects) Require(db.IndexOf(car.element.get()) >= 0);
    for (const auto& obstacle : level.obstacles) Require(db.IndexOf(obstacle.element.get()) >= 0);
    for (const auto& road : level.movements) Require(db.IndexOf(road.element.get()) >= 0);
}

void CheckGroups(const std::vector<LevelTap>& groups, LevelType type, const LevelDatabase& db) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Require(!groups[g].levels.empty());
        for (const Level& level : groups[g].levels) CheckRecordsAreCatalogued(level, db);
        Require(db.GetLevel(static_cast<int>(g), type) != nullptr);
        db.GetCameraFOV(static_cast<int>(g));
    }
}

void CheckDatabase(const LevelDatabase& db) {
    Require(db.LevelsCount() >= LevelLoader::kMainGroupsRequired);
    CheckGroups(db.LevelTap, LevelType::main, db);
    CheckGroups(db.ChallengeLevelTap, LevelType::challenge, db);
    Require(db.GetLevel(db.LevelsCount(), LevelType::main) == nullptr);
    Require(db.GetLevel(-1, LevelType::challenge) == nullptr);
    for (int i = 0; i < db.MovableObjectsCount(); ++i) Require(db.IndexOf(db.GetMovableObject(i).get()) == i);
    for (int i = 0; i < db.ObstaclesCount(); ++i) Require(db.IndexOf(db.GetObstacle(i).get()) == i);
    for (int i = 0; i < db.MovementsCount(); ++i) Require(db.IndexOf(db.GetMovement(i).get()) == i);
    for (const LevelTap& group : db.LevelTap) {
        const int count = static_cast<int>(group.levels.size());
        for (const std::int64_t day : {0, 1, 2, 3, 20000, 20001, 20002})
            for (int index = 0; index < 3; ++index) {
                const int variant = LevelDatabase::DailyVariant(index, day, count);
                Require(variant >= 0 && variant < count);
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts = SplitAtNul({reinterpret_cast<const char*>(data), size});
    const LevelFileReader reader = [&parts](const std::string& name,
                                            std::string& error) -> std::optional<std::string> {
        Require(LevelLoader::IsSafeLevelName(name));
        if (parts.size() < 2) {
            error = name + ": no such file";
            return std::nullopt;
        }
        return std::string(parts[1 + std::hash<std::string>{}(name) % (parts.size() - 1)]);
    };
    if (const auto db = LevelLoader::ParseDatabase(parts[0], "database.json", reader)) CheckDatabase(*db);
    return 0;
}
