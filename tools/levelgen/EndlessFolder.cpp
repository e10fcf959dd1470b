/*
 * Builds a copy of the content folder whose challenge levels are generated ones, and prints record
 * hashes of such levels. The copy is made first and loses its challenge folder; then each level is
 * generated from the source database's catalogues, written, and added to both the printed rows and
 * a running band of averages. The copied database is rewritten last, once the list of generated
 * files is known. Results are exit statuses: 0 for success, 1 for a failure on the way, 2 for
 * arguments that are refused.
 */
#include "EndlessFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ContentText.h"
#include "engine/core/Json.h"
#include "level/LevelLoader.h"
#include "levelkit/EndlessLevels.h"

namespace fs = std::filesystem;

namespace EndlessFolder {
namespace {

constexpr int kBand = 50;

// Holds sums, which are divided by the level count when a row is printed; assigning {} starts the
// next band.
struct Measures {
    int levels = 0;
    double cars = 0, depth = 0, traps = 0, longShare = 0, obstacles = 0, moving = 0, ms = 0, maxMs = 0;

    void Add(const GeneratedLevel& g, double milliseconds) {
        ++levels;
        int longCars = 0;
        for (const MovableObjectData& car : g.level.movableObjects) longCars += car.element->IsLong() ? 1 : 0;
        cars += g.report.cars;
        depth += g.report.blockingDepth;
        traps += g.trapShare;
        // Each level adds its own share, so small lots weigh as much as large ones: 1 long car of
        // 10 and 20 of 40 average to 0.30, not 21 / 50 = 0.42. A lot without cars adds 0 instead
        // of dividing by zero.
        longShare += g.report.cars > 0 ? static_cast<double>(longCars) / g.report.cars : 0.0;
        obstacles += g.report.obstacles;
        moving += g.report.movingObstacles;
        ms += milliseconds;
        maxMs = std::max(maxMs, milliseconds);
    }

    std::string Line(int first, int last) const {
        // At least 1, so a band to which no level was added prints zeros. The slowest time is a
        // maximum and is not divided.
        const double n = std::max(1, levels);
        char line[160];
        std::snprintf(line, sizeof line, "%5d-%-5d %6.1f %6.2f %6.2f %6.2f %6.1f %6.1f %7.2f %7.2f\n", first, last,
                      cars / n, depth / n, traps / n, longShare / n, obstacles / n, moving / n, ms / n, maxMs);
        return line;
    }
};

}  // namespace

int Write(const fs::path& content, int first, int last, const fs::path& out) {
    if (first < EndlessCurve::kFirstLevel || last < first) {
        std::fprintf(stderr, "levelgen endless: needs %d <= A <= B (the levels before %d are authored)\n",
                     EndlessCurve::kFirstLevel, EndlessCurve::kFirstLevel);
        return 2;
    }
    const fs::path databasePath = content / "levels" / "database.json";
    const auto database = LevelLoader::LoadDatabase(databasePath.string());
    if (!database) return 1;
    // Levels count from 0, so the authored ones must fill 0 to kFirstLevel - 1 for the generated
    // numbers to follow on without a gap or an overlap.
    if (database->AuthoredChallengeCount() != EndlessCurve::kFirstLevel) {
        std::fprintf(stderr, "levelgen endless: %s holds %d challenge levels; generated ones follow %d\n",
                     databasePath.string().c_str(), database->AuthoredChallengeCount(), EndlessCurve::kFirstLevel);
        return 1;
    }
    std::error_code ec;
    // A folder given by mistake (a home or the source tree) must never be emptied: only a new one is written.
    if (fs::exists(out, ec) && !(fs::is_directory(out, ec) && fs::is_empty(out, ec))) {
        std::fprintf(stderr, "levelgen endless: %s already exists and is not an empty folder; give a new one\n",
                     out.string().c_str());
        return 2;
    }
    fs::copy(content, out, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "levelgen endless: cannot copy %s to %s: %s\n", content.string().c_str(),
                     out.string().c_str(), ec.message().c_str());
        return 1;
    }
    // The authored files came along with the copy; WriteText makes the folder again for the first
    // generated level.
    fs::remove_all(out / "levels" / "challenge", ec);

    std::string error;
    auto root = nlohmann::ordered_json::parse(*TextFile::Read(databasePath.string(), error));
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    std::printf("level  lot      cars     depth  traps  long  obstacles (moving)  ms\n");
    std::string bands = "band          cars  depth  traps   long  obst. moving  ms/lvl  max ms\n";
    Measures band;
    int bandFirst = first;
    bool ok = true;
    for (int n = first; n <= last; ++n) {
        // The time covers generation alone; turning the level into JSON and writing it come after
        // the clock is read.
        const auto start = std::chrono::steady_clock::now();
        const std::optional<GeneratedLevel> g = EndlessLevels::Make(n, *database);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!g) {
            ok = false;
            continue;
        }
        char name[64];
        std::snprintf(name, sizeof name, "challenge/endless_%05d.json", n);
        // WriteText stands before `&& ok` so that a level is still written after an earlier one
        // has failed.
        ok = WriteText(out / "levels" / name, ContentText(LevelLoader::LevelToJson(g->level, *database))) && ok;
        groups.push_back({{"levels", {name}}});
        const EndlessStep s = EndlessCurve::At(n);
        // Pairs read as result/asked. The long share is the one asked for, from permille (150
        // prints as 0.15), while the band table shows the measured share.
        std::printf("%5d  %2dx%-3d  %3d/%-3d  %2d/%-2d  %.2f  %.2f  %2d (%d)  %.1f%s\n", n, s.width, s.height,
                    g->report.cars, s.cars, g->report.blockingDepth, s.targetDepth, g->trapShare,
                    static_cast<double>(s.longPermille) / 1000.0, g->report.obstacles, g->report.movingObstacles,
                    ms, s.rest ? "  rest" : "");
        band.Add(*g, ms);
        // Bands are counted from kFirstLevel, not from `first`: a run that starts 40 levels after
        // kFirstLevel has 10 levels in its first band. The last level closes a band that is not
        // full.
        if ((n - EndlessCurve::kFirstLevel + 1) % kBand == 0 || n == last) {
            bands += band.Line(bandFirst, n);
            band = {};
            bandFirst = n + 1;
        }
    }
    std::printf("\n%s", bands.c_str());
    std::vector<int> fovs = root["cameraFOVs"].get<std::vector<int>>();
    // The list only grows: with 26 entries and 100 groups, 74 default ones are added, while with
    // 10 groups all 26 stay.
    fovs.resize(std::max(fovs.size(), groups.size()), LevelDatabase::kDefaultCameraFOV);
    root["cameraFOVs"] = fovs;
    root["ChallengeLevelTap"] = groups;
    return WriteText(out / "levels" / "database.json", ContentText(root)) && ok ? 0 : 1;
}

// Stops at the first level that cannot be made; the hashes before it are already printed.
int PrintHashes(const fs::path& content, int count, char** numbers) {
    const auto database = LevelLoader::LoadDatabase((content / "levels" / "database.json").string());
    if (!database) return 1;
    for (int i = 0; i < count; ++i) {
        const int n = std::atoi(numbers[i]);
        const auto g = EndlessLevels::Make(n, *database);
        if (!g) return 1;
        std::printf("%d %016llx\n", n,
                    static_cast<unsigned long long>(EndlessLevels::RecordHash(g->level, *database)));
    }
    return 0;
}

}  // namespace EndlessFolder
