#pragma once
// What the game scene reads from the content folder: the level database (levels/database.json), the tilt
// tuning (tuning/game_configurations.json) and the car speeds (tuning/cars.json). A database that cannot be
// used stops the start with the loader's reason in the log; broken tuning is logged and the game plays on
// without hit tilts (tilt phases) or with the cars' built-in speeds.

#include <memory>
#include <optional>
#include <string>

#include "level/CarTuning.h"
#include "level/GameConfigurations.h"
#include "level/LevelDatabase.h"
#include "progression/TutorialController.h"

struct GameContent {
    std::shared_ptr<const LevelDatabase> database;
    GameConfigurations configurations;
    CarTuning cars;
    // Swipe tutorials (tutorials/tutorials.json); their levels are records of `database`.
    TutorialDatabase tutorials;

    // The folder given, else "content" under the working directory, else the source tree's content folder.
    static std::string DefaultFolder();
    static std::optional<GameContent> Load(const std::string& folder);
};
