// levelgen: writes level files built by the generator.
//
//   levelgen ship [content-dir]      regenerate the shipped levels and the level lists of the database
//   levelgen endless A B DIR         a content folder whose challenge list is the generated levels A to B
//   levelgen hash N...               the record hash of each generated challenge level N (the web page's
//                                    lotescapeChallengeHash must print the same)
//   levelgen one --out FILE [--width W] [--height H] [--cars N] [--long SHARE] [--obstacles DENSITY]
//                [--moving SHARE] [--depth D] [--traps SHARE] [--seed S] [--fov DEG] [--database FILE]
//
// Without a content folder the repository's content/ is used.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContentText.h"
#include "EndlessFolder.h"
#include "ShipPlan.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramUsage.h"
#include "level/LevelLoader.h"
#include "levelkit/LevelTuning.h"

namespace fs = std::filesystem;

namespace {

// Printed on a help request and handed to each refusal, so an option added to One needs its place
// here too.
constexpr const char* kUsage =
    "usage: levelgen ship [content-dir]\n"
    "       levelgen one --out FILE [--width W] [--height H] [--cars N] [--long SHARE] [--obstacles DENSITY]\n"
    "                    [--moving SHARE] [--depth D] [--traps SHARE] [--seed S] [--fov DEG] [--database FILE]\n"
    "       levelgen endless A B DIR    (challenge levels A to B as the game makes them, as a content folder)\n"
    "       levelgen hash N...          (the record hash of each generated challenge level N)\n";

fs::path RepoContent() { return fs::path(LOTESCAPE_CONTENT_DIR); }

// Gives the element catalogues without going through LoadDatabase. An unreadable file is reported
// here, and a failed parse comes back as the empty result of ParseCatalogues; both callers then
// end with status 1.
std::optional<LevelDatabase> Catalogues(const fs::path& databasePath) {
    std::string error;
    const auto text = TextFile::Read(databasePath.string(), error);
    if (!text) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return std::nullopt;
    }
    return LevelLoader::ParseCatalogues(*text, databasePath.string());
}

// How far a generated level is from what was asked; 0 is a match.
float Miss(const GeneratedLevel& g, const GeneratorParams& p) {
    // Far worse than an ordinary miss, yet below the 1e18 that Build starts from, so an unsolved
    // level can still be returned when nothing better turns up. Callers must test `solved`
    // themselves.
    if (!g.report.solved) return 1e9f;
    // A missing car costs 10, a partial move 4 and a step of depth 3; the trap share may be off by
    // 0.08 for free. Two cars short, depth 4 for 5 and traps 0.50 for 0.70 give 20 + 3 + 1.2 =
    // 24.2.
    return 10.0f * static_cast<float>(p.cars - g.report.cars) + 4.0f * static_cast<float>(g.report.partialMoves) +
           3.0f * std::fabs(static_cast<float>(g.report.blockingDepth - p.targetDepth)) +
           std::max(0.0f, std::fabs(g.trapShare - p.trapShare) - 0.08f) * 10.0f;
}

// The best of a few seeds: the first exact match, else the closest.
std::optional<GeneratedLevel> Build(Generator& generator, GeneratorParams params, int attempts) {
    std::optional<GeneratedLevel> best;
    float bestMiss = 1e18f;
    const std::uint32_t base = params.seed;
    for (int a = 0; a < attempts; ++a) {
        // Attempts take consecutive seeds from the planned one, and a seed that yields no level is
        // simply passed over.
        params.seed = base + static_cast<std::uint32_t>(a);
        auto g = generator.Generate(params);
        if (!g) continue;
        const float miss = Miss(*g, params);
        // Strictly less, so on a tie the earliest seed stays.
        if (miss < bestMiss) {
            bestMiss = miss;
            best = std::move(g);
        }
        if (miss == 0.0f) break;
    }
    // Empty only when none of the attempts produced a level.
    return best;
}

// Pairs read as result/asked, except the last, which is the report's steps against the level's
// step limit. Ship calls this after tuning, so the limit shown is the one in the file.
void PrintLevel(const PlannedLevel& p, const GeneratedLevel& g) {
    std::printf(
        "%-32s %3dx%-3d cars %3d/%-3d depth %2d/%-2d traps %.2f/%.2f free %3d obstacles %2d (%d moving) "
        "steps %d/%d\n",
        p.file.c_str(), p.params.width, p.params.height, g.report.cars, p.params.cars, g.report.blockingDepth,
        p.params.targetDepth, g.trapShare, p.params.trapShare, g.report.freeAtStart, g.report.obstacles,
        g.report.movingObstacles, g.report.steps, g.level.maxStepRemain);
}

// Regenerates the planned levels in place, then rewrites the database's lists to match. A level
// that fails does not stop the run; it is left out of the lists and turns the exit status to 1.
// Files that the plan does not name are left alone.
int Ship(const fs::path& content) {
    const fs::path folder = content / "levels";
    const fs::path databasePath = folder / "database.json";
    auto catalogues = Catalogues(databasePath);
    if (!catalogues) return 1;
    std::string error;
    // Read again as ordered JSON, because the catalogues alone could not be written back: the
    // fields not replaced below keep their content and order.
    const auto text = TextFile::Read(databasePath.string(), error);
    std::optional<nlohmann::ordered_json> database = text ? Json::ParseOrdered(*text, error) : std::nullopt;
    if (!database) {
        std::fprintf(stderr, "levelgen: %s: %s\n", databasePath.string().c_str(), error.c_str());
        return 1;
    }
    Generator generator(*catalogues);
    const std::vector<PlannedLevel> plan = ShipPlan::Levels();

    int challengeCount = 0;
    for (const PlannedLevel& p : plan) challengeCount += p.challenge ? 1 : 0;
    // One list serves both kinds of level, indexed by group. With 26 challenge levels and 4 main
    // groups it has 26 entries: 45, 40, 40, 40, then 50s. Challenge levels 0 to 3 are therefore
    // tuned with the main levels' values.
    std::vector<int> fovs(static_cast<size_t>(std::max(ShipPlan::kMainGroups, challengeCount)), 50);
    for (int i = 0; i < ShipPlan::kMainGroups; ++i) fovs[static_cast<size_t>(i)] = ShipPlan::MainFieldOfView(i);

    nlohmann::ordered_json mainGroups = nlohmann::ordered_json::array(),
                           challengeGroups = nlohmann::ordered_json::array();
    // Main groups must exist before the loop, as the seven variants of a group are appended by
    // index. Challenge levels get a group each, added as they are built.
    for (int i = 0; i < ShipPlan::kMainGroups; ++i)
        mainGroups.push_back({{"levels", nlohmann::ordered_json::array()}});
    bool ok = true;
    for (const PlannedLevel& p : plan) {
        GeneratorParams params = p.params;
        if (!p.challenge && p.group == 0) {
            // The drag-car tutorial car: a 3 x 5 car, nose up, whose centre stands at the tutorial point.
            const auto car = catalogues->GetMovableObject(static_cast<int>(MovableElement::Movable3x5));
            // The anchor is the car's corner, half its 3 x 5 size from the centre, and lot rows
            // run against world z. At height 20 it is (13, 5): the centre is then (14.5, 7.5), and
            // 20 - 7.5 = 12.5 is kTutorialZ.
            const Vector2 anchor{ShipPlan::kTutorialX - 1.5f,
                                 static_cast<float>(params.height) - ShipPlan::kTutorialZ - 2.5f};
            params.fixedCars = {MovableObjectData(car, anchor, 0, false)};
        }
        // Planned seeds lie at least 100 apart, so 80 attempts never reach the next level's seeds:
        // the first main level tries 1000 to 1079 and the next starts at 1100.
        auto g = Build(generator, params, 80);
        if (!g || !g->report.solved) {
            std::fprintf(stderr, "levelgen: %s: no solvable level\n", p.file.c_str());
            ok = false;
            continue;
        }
        // Tuning has to come before LevelToJson, or its changes to the level would not reach the
        // file.
        LevelTuning::Apply(g->level, g->report, static_cast<float>(fovs[static_cast<size_t>(p.group)]));
        g->level.sprite = p.sprite;
        ok = WriteText(folder / p.file, ContentText(LevelLoader::LevelToJson(g->level, *catalogues))) && ok;
        PrintLevel(p, *g);
        if (p.challenge) {
            challengeGroups.push_back({{"levels", {p.file}}});
        } else {
            mainGroups[static_cast<size_t>(p.group)]["levels"].push_back(p.file);
        }
    }
    (*database)["cameraFOVs"] = fovs;
    (*database)["LevelTap"] = mainGroups;
    (*database)["ChallengeLevelTap"] = challengeGroups;
    // Written last and also after a failure, with the lists of the levels that were built.
    ok = WriteText(databasePath, ContentText(*database)) && ok;
    return ok ? 0 : 1;
}

// Makes one level from exactly the seed given, without Build's search for a closer match. The
// depth or car count may thus differ from what was asked, and the closing line prints what came
// out.
int One(int argc, char** argv) {
    GeneratorParams params;
    std::string out;
    fs::path databasePath = RepoContent() / "levels" / "database.json";
    float fov = 50.0f;
    // argv[1] is the mode, so key and value pairs start at 2. A repeated option overrides the
    // earlier one.
    for (int i = 2; i < argc; i += 2) {
        const std::string key = argv[i];
        if (i + 1 >= argc) return ProgramUsage::Refuse("levelgen", "missing value after " + key, kUsage);
        const char* value = argv[i + 1];
        // atoi gives 0 for text that is not a number; for the width and height the range check
        // after the loop turns that away.
        if (key == "--out")
            out = value;
        else if (key == "--database")
            databasePath = value;
        else if (key == "--width")
            params.width = std::atoi(value);
        else if (key == "--height")
            params.height = std::atoi(value);
        else if (key == "--cars")
            params.cars = std::atoi(value);
        else if (key == "--long")
            params.longShare = std::strtof(value, nullptr);
        else if (key == "--obstacles")
            params.obstacleDensity = std::strtof(value, nullptr);
        else if (key == "--moving")
            params.movingShare = std::strtof(value, nullptr);
        else if (key == "--depth")
            params.targetDepth = std::atoi(value);
        else if (key == "--traps")
            params.trapShare = std::strtof(value, nullptr);
        else if (key == "--seed")
            params.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else if (key == "--fov")
            fov = std::strtof(value, nullptr);
        else
            return ProgramUsage::Refuse("levelgen", "unknown option " + key, kUsage);
    }
    // Checked before the catalogues are read, so a bad lot size ends with status 2 whatever the
    // state of the database.
    if (out.empty() || params.width < 1 || params.height < 1 || params.width > LevelLoader::kMaxLotSide ||
        params.height > LevelLoader::kMaxLotSide) {
        std::fprintf(stderr, "levelgen one: needs --out FILE and a lot of 1..%d cells a side\n",
                     LevelLoader::kMaxLotSide);
        return 2;
    }
    auto catalogues = Catalogues(databasePath);
    if (!catalogues) return 1;
    Generator generator(*catalogues);
    auto g = generator.Generate(params);
    if (!g || !g->report.solved) {
        std::fprintf(stderr, "levelgen: no solvable level for these settings\n");
        return 1;
    }
    LevelTuning::Apply(g->level, g->report, fov);
    if (!WriteText(out, ContentText(LevelLoader::LevelToJson(g->level, *catalogues)))) return 1;
    std::printf("%s: %d cars, depth %d, traps %.2f, %d free, %d obstacles, step limit %d, countdown %.0f s\n",
                out.c_str(), g->report.cars, g->report.blockingDepth, g->trapShare, g->report.freeAtStart,
                g->report.obstacles, g->level.maxStepRemain, g->level.maxTimeCountDown);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before every mode, since the endless and hash modes add no message of their own when
    // LoadDatabase fails.
    Log::SetConsoleEnabled(true);
    if (ProgramUsage::AsksForHelp(argc, argv)) return ProgramUsage::Help(kUsage);
    const std::string mode = argc > 1 ? argv[1] : "";
    // A word starting with '-' is not taken as a folder, so `ship --x` ends in the refusal below
    // instead of a run. `argc < 3` is tested first, so argv[2] is read only when it is there.
    if (mode == "ship" && argc <= 3 && (argc < 3 || argv[2][0] != '-'))
        return Ship(argc > 2 ? fs::path(argv[2]) : RepoContent());
    if (mode == "one") return One(argc, argv);
    // Skips the program name and the mode: `hash 60 61` passes a count of 2 and a pointer to "60".
    if (mode == "hash" && argc > 2) return EndlessFolder::PrintHashes(RepoContent(), argc - 2, argv + 2);
    if (mode == "endless" && argc == 5)
        return EndlessFolder::Write(RepoContent(), std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    return ProgramUsage::Refuse("levelgen", "unknown mode or argument", kUsage);
}
