// Fuzzes the swipe-tutorial file (content/tutorials/tutorials.json) with hostile text. Beyond "never crash",
// what the tutorial controller relies on: every tutorial read names a level of the database, and every step
// names one of that level's cars.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "level/LevelDatabase.h"
#include "progression/TutorialDatabaseFile.h"

namespace {

// One main and one challenge level, of three and five cars.
LevelDatabase Levels() {
    Level main, challenge;
    main.movableObjects.resize(3);
    challenge.movableObjects.resize(5);
    LevelDatabase db;
    db.LevelTap = {{{main}}};
    db.ChallengeLevelTap = {{{challenge}}};
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LevelDatabase db = Levels();
    const TutorialDatabase tutorials = TutorialDatabaseFile::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), db, "tutorials.json");
    for (const TutorialInfo& tutorial : tutorials.tutorials) {
        const Level* level = tutorial.level;
        if (level != &db.LevelTap[0].levels[0] && level != &db.ChallengeLevelTap[0].levels[0]) std::abort();
        for (const TutorialInfo::TutorialStep& step : tutorial.steps)
            if (step.carId < 0 || step.carId >= static_cast<int>(level->movableObjects.size())) std::abort();
    }
    return 0;
}
