#pragma once
// The level file format: one JSON object per level with the level's field names; records refer to catalogue
// entries by index. LevelLoader is the public entry; this is its reader and writer of one level.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "level/Level.h"
#include "level/LevelDatabase.h"

namespace LevelFile {

// Faults are logged naming fileName (see LevelLoader.h for which refuse the level and which skip a record).
std::optional<Level> Read(const nlohmann::json& root, const std::string& fileName,
                          const LevelDatabase& catalogues);
nlohmann::ordered_json Write(const Level& level, const LevelDatabase& catalogues);

}  // namespace LevelFile
