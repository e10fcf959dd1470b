// levelcheck: proves every shipped level solvable within its step limit and prints the solver's figures.
//
//   levelcheck [content-dir]                    (the repository's content/ by default)
//   levelcheck --level file.json [content-dir]  one level file (an editor's save) against the catalogues
//
// Exit status 0 when every level passes, 1 when one does not or the database cannot be loaded.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProgramUsage.h"
#include "level/LevelLoader.h"
#include "levelkit/LevelReport.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: levelcheck [content-dir]\n"
    "       levelcheck --level file.json [content-dir]\n";

// The database's catalogues with the one level as its only main level.
std::optional<LevelDatabase> SingleLevel(LevelDatabase database, const std::string& file) {
    std::optional<Level> level = LevelLoader::LoadLevel(file, database);
    if (!level) return std::nullopt;
    database.LevelTap = {{{*level}}};
    database.ChallengeLevelTap.clear();
    return database;
}

}  // namespace

int main(int argc, char** argv) {
    if (ProgramUsage::AsksForHelp(argc, argv)) return ProgramUsage::Help(kUsage);
    std::string levelFile;
    int next = 1;
    if (argc > 2 && std::string(argv[1]) == "--level") {
        levelFile = argv[2];
        next = 3;
    }
    for (int i = next; i < argc; ++i)
        if (argv[i][0] == '-' || i > next)
            return ProgramUsage::Refuse("levelcheck", std::string("unknown or extra argument ") + argv[i], kUsage);
    const fs::path content = argc > next ? fs::path(argv[next]) : fs::path(LOTESCAPE_CONTENT_DIR);
    const std::string databasePath = (content / "levels" / "database.json").string();
    auto database = LevelLoader::LoadDatabase(databasePath);
    if (!database) {
        std::fprintf(stderr, "levelcheck: %s could not be loaded\n", databasePath.c_str());
        return 1;
    }
    if (!levelFile.empty()) {
        database = SingleLevel(std::move(*database), levelFile);
        if (!database) {
            std::fprintf(stderr, "levelcheck: %s could not be loaded\n", levelFile.c_str());
            return 1;
        }
    }
    const std::vector<LevelCheck> checks = LevelReport::CheckAll(*database);
    std::fputs(LevelReport::Table(checks).c_str(), stdout);
    int failed = 0, cars = 0, maxCars = 0;
    for (const LevelCheck& c : checks) {
        failed += c.Passes() ? 0 : 1;
        cars += c.report.cars;
        maxCars = std::max(maxCars, c.report.cars);
    }
    std::printf("\n%zu levels (%d main groups, %d challenge levels), %d cars in all, up to %d in one; %d failed\n",
                checks.size(), database->LevelsCount(), database->ChallengeLevelsCount(), cars, maxCars, failed);
    std::printf("moving obstacles are taken as blocking every cell they can block\n");
    return failed == 0 ? 0 : 1;
}
