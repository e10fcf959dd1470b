/*
 * Finds the content folder and reads the game's data from it. Only the level database is required:
 * without it Load gives nothing, while unusable tuning files leave the default values in place and
 * log a warning.
 */
#include "scenes/GameContent.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/EndlessChallenges.h"
#include "progression/TutorialDatabaseFile.h"

std::string GameContent::DefaultFolder() {
    // With an error code passed in, a failed folder check counts as "not there" and does not
    // throw.
    std::error_code error;
    if (std::filesystem::is_directory("content/levels", error)) return "content";
#ifdef LOTESCAPE_CONTENT_DIR
    if (std::filesystem::is_directory(std::string(LOTESCAPE_CONTENT_DIR) + "/levels", error))
        return LOTESCAPE_CONTENT_DIR;
#endif
    // Returned even though no levels were found there, so Load is what reports the failure.
    return "content";
}

std::optional<GameContent> GameContent::Load(const std::string& folder) {
    std::optional<LevelDatabase> database = LevelLoader::LoadDatabase(folder + "/levels/database.json");
    if (!database) {
        Log::Error("LotEscape: no usable level database in " + folder + "; the game cannot start");
        return std::nullopt;
    }
    GameContent content;
    // The challenge list goes on past the authored levels with levels made from their number.
    database->endlessChallenges = std::make_shared<EndlessChallenges>(*database);
    // The database becomes read-only here, so endlessChallenges has to be set before this line.
    content.database = std::make_shared<const LevelDatabase>(std::move(*database));
    const std::string tuning = folder + "/tuning/game_configurations.json";
    if (auto configurations = LevelLoader::LoadGameConfigurations(tuning))
        content.configurations = std::move(*configurations);
    else
        Log::Warning("LotEscape: " + tuning + " unusable; hit cars and obstacles will not tilt");
    const std::string cars = folder + "/tuning/cars.json";
    if (auto carTuning = CarTuning::Load(cars))
        content.cars = *carTuning;
    else
        Log::Warning("LotEscape: " + cars + " unusable; the cars take their built-in speeds");
    // Reads against content.database, as the local one has been moved from.
    content.tutorials = TutorialDatabaseFile::Load(folder + "/tutorials/tutorials.json", *content.database);
    return content;
}
