// Fuzzes the two tuning files with hostile text: the car speeds (tuning/cars.json) and the game
// configurations with the hit tilt phases (tuning/game_configurations.json). Beyond "never crash", what the
// loaders promise the game: accepted speeds are positive, finite and slow enough for the grid snap, accepted
// tilt phases have a positive duration and a tilt within the loader's bounds.
//
// The first byte picks the file: even for the car speeds, odd for the game configurations.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "level/CarTuning.h"
#include "level/LevelLoader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool PositiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }

void CheckCarTuning(std::string_view text) {
    const auto tuning = CarTuning::Parse(text, "cars.json");
    if (!tuning) return;
    Require(PositiveFinite(tuning->acceleration) && PositiveFinite(tuning->maxSpeed));
    Require(tuning->maxSpeed * Time::fixedDeltaTime() < CarTuning::kMaxStepTravel);
}

void CheckGameConfigurations(std::string_view text) {
    const auto config = LevelLoader::ParseGameConfigurations(text, "game_configurations.json");
    if (!config) return;
    Require(std::isfinite(config->maxSpeed) && std::isfinite(config->acceleration));
    for (const CollisionData& phase : config->collisionData)
        Require(PositiveFinite(phase.duration) && phase.duration <= LevelLoader::kMaxDuration &&
                std::fabs(phase.offset) <= LevelLoader::kMaxTilt);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        CheckCarTuning(text);
    else
        CheckGameConfigurations(text);
    return 0;
}
