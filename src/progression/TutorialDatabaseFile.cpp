/*
 * Turns tutorial JSON into a TutorialDatabase whose entries point at level records. Load reads the
 * text and hands it to Parse, which finds the level of an entry through LevelOf and then checks
 * the steps against that level's car list. A bad entry or step is dropped on its own with a
 * warning, so the rest still load. The Level pointers come from the LevelDatabase passed in, so
 * that database has to outlive the result.
 */
#include "progression/TutorialDatabaseFile.h"

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "level/JsonFields.h"
#include "level/LevelDatabase.h"

namespace TutorialDatabaseFile {

namespace {

// The match is exact and case-sensitive: "left" gives nullopt, and Parse then drops the step.
std::optional<SwipeDirection> DirectionNamed(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string name = value.get<std::string>();
    if (name == "Left") return SwipeDirection::Left;
    if (name == "Top") return SwipeDirection::Top;
    if (name == "Right") return SwipeDirection::Right;
    if (name == "Down") return SwipeDirection::Down;
    return std::nullopt;
}

// Whole numbers only, within int range: a larger one must not wrap around to name another level or car.
bool ReadIndex(const nlohmann::json& object, const char* key, int& index) {
    std::string fault;
    return JsonFields::ReadInt(object, key, index, JsonFields::Need::Required, fault);
}

// The first key present decides. An entry with both keys uses "challenge", and if that index can't
// be read the result is null, with no fallback to "main".
const Level* LevelOf(const nlohmann::json& entry, const LevelDatabase& levels) {
    for (const auto& [key, type] : {std::pair{"challenge", LevelType::challenge}, {"main", LevelType::main}}) {
        int index = 0;
        if (entry.contains(key)) return ReadIndex(entry, key, index) ? levels.GetLevel(index, type) : nullptr;
    }
    return nullptr;
}

}  // namespace

TutorialDatabase Parse(std::string_view text, const LevelDatabase& levels, const std::string& fileName) {
    TutorialDatabase database;
    std::string fault;
    const std::optional<nlohmann::json> root = Json::Parse(text, fault);
    // The const operator[] needs an existing key, hence contains() first. The pointer looks into
    // root, which lives until Parse returns.
    const nlohmann::json* list =
        root && root->is_object() && root->contains("tutorials") ? &(*root)["tutorials"] : nullptr;
    if (!list || !list->is_array()) {
        Log::Error(fileName + ": no tutorial list" + (fault.empty() ? "" : ": " + fault));
        return database;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const Level* level = entry.is_object() ? LevelOf(entry, levels) : nullptr;
        if (!level) {
            Log::Warning(fileName + ": tutorial " + std::to_string(i) +
                         " names no level of the database; skipped");
            continue;
        }
        TutorialInfo info{level, {}};
        const auto steps = entry.find("steps");
        // Without a "steps" array the loop doesn't run, and the entry is still added with an empty
        // step list.
        for (std::size_t s = 0; steps != entry.end() && steps->is_array() && s < steps->size(); ++s) {
            const nlohmann::json& step = (*steps)[s];
            const int cars = static_cast<int>(level->movableObjects.size());
            int car = -1;
            // The order matters: car is compared only after a successful read. For a level with 3
            // cars, carId 0 to 2 passes and 3 is skipped.
            const bool carKnown = step.is_object() && ReadIndex(step, "carId", car) && car >= 0 && car < cars;
            const std::optional<SwipeDirection> direction =
                step.is_object() && step.contains("direction") ? DirectionNamed(step["direction"]) : std::nullopt;
            if (!carKnown || !direction) {
                Log::Warning(fileName + ": tutorial " + std::to_string(i) + " step " + std::to_string(s) +
                             " needs a carId from 0 to " + std::to_string(cars - 1) +
                             " (the level's cars) and a direction; skipped");
                continue;
            }
            // Steps after a skipped one move up, so the index here can be lower than the one in
            // the file.
            info.steps.push_back({car, *direction});
        }
        database.tutorials.push_back(std::move(info));
    }
    return database;
}

TutorialDatabase Load(const std::string& path, const LevelDatabase& levels) {
    std::string error;
    const std::optional<std::string> text = TextFile::Read(path, error);
    if (!text) {
        Log::Warning(error + "; no swipe tutorials");
        return {};
    }
    return Parse(*text, levels, path);
}

}  // namespace TutorialDatabaseFile
