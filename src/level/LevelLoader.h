#pragma once
// Reads the level database, level files and the tuning file from JSON, and writes levels back.
//
// Content may be broken or hostile; nothing here throws or crashes. Every fault is logged with the file, the
// field and what is wrong with it:
// - a level is refused (error) for broken JSON, a level field of the wrong type or out of range, or no cars;
// - a placement record is skipped (warning) when it is malformed, names an unknown catalogue entry, uses an
//   angle other than 0, ±90, ±180, ±270, does not sit on whole cells, leaves the lot or overlaps a record
//   read before it (obstacles are read before cars, so a car on an obstacle is the one skipped);
// - a database is refused for a broken catalogue or camera table (indices into them would shift), fewer than
//   four main groups, or a group none of whose levels could be loaded; a single level that cannot be loaded
//   only drops that variant.
// Every field of a level has a default and may be omitted. Required: `element` and `position` of car and
// obstacle records, `element` and `positions` of road pieces; in the database `LevelTap`, `movableObjects`
// and `obstacles`, and `shopIndex` and `fieldElement.size` of each definition.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "level/GameConfigurations.h"
#include "level/Level.h"
#include "level/LevelDatabase.h"

// Reads a level file named by the database (relative to the database's folder); nothing and a reason when it
// cannot.
using LevelFileReader = std::function<std::optional<std::string>(const std::string& name, std::string& error)>;

class LevelLoader {
public:
    static constexpr int kMainGroupsRequired = 4;
    static constexpr int kMaxLotSide = 200;
    static constexpr int kMaxFootprintSide = 50;
    // What else a file may hold: wide around every shipped value and default, narrow enough that what passes
    // plays and draws (sums of steps and seconds far from overflow, transforms finite, cars big enough to
    // press and not over their neighbours' cells).
    static constexpr float kMinScale = 0.25f, kMaxScale = 2.0f;
    static constexpr int kMaxStepLimit = 100000;
    static constexpr float kMaxCountDown = 86400.0f;  // seconds
    static constexpr int kMaxPropAmount = 10000;      // steps, cars or seconds one use gives
    static constexpr float kMaxDistance = 10000.0f;   // a camera, road piece or obstacle move, in cells
    static constexpr float kMaxAngle = 360.0f;        // camera angles, degrees either way
    static constexpr float kMaxDuration = 60.0f;      // one tilt phase or obstacle move, seconds
    static constexpr float kMaxTilt = 90.0f;          // degrees of lean of a hit car
    static constexpr float kMaxWeight = 1000.0f;      // generatorPR
    static constexpr float kMaxEditorOffset = 1000.0f;
    static constexpr float kMaxTuningValue = 1e6f;  // maxSpeed and acceleration of the tuning record

    static std::optional<LevelDatabase> LoadDatabase(const std::string& databasePath);
    static std::optional<LevelDatabase> ParseDatabase(std::string_view text, const std::string& fileName,
                                                      const LevelFileReader& readLevelFile);
    // The catalogues and camera table of a database file, without reading its level lists (for tools).
    static std::optional<LevelDatabase> ParseCatalogues(std::string_view text, const std::string& fileName);

    static std::optional<Level> ParseLevel(std::string_view text, const std::string& fileName,
                                           const LevelDatabase& catalogues);
    static std::optional<Level> LoadLevel(const std::string& path, const LevelDatabase& catalogues);
    // The level as a level file; records whose definition is not in the catalogues are left out (logged).
    static nlohmann::ordered_json LevelToJson(const Level& level, const LevelDatabase& catalogues);

    static std::optional<GameConfigurations> ParseGameConfigurations(std::string_view text,
                                                                     const std::string& fileName);
    static std::optional<GameConfigurations> LoadGameConfigurations(const std::string& path);

    // A level name from a database is a relative path inside its folder: no "..", no absolute path.
    static bool IsSafeLevelName(const std::string& name);
};
