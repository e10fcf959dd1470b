// Simulation cost of one frame of the game scene (everything but rendering: fixed steps with car motion and
// contacts, input, updates, routines, tweens, the panels) while the level bot empties a level, cars leaving
// in quick succession. Levels as dense as the largest shipped one (about 45 % of the lot covered by cars),
// made by the level kit's generator at 50, 100, 150 and 300 cars, and the largest shipped level itself.
// Goal: at most 1 ms per frame at 150 cars in the release build, growing close to linearly.
//
// Each iteration builds the scene, starts the level and times every frame from the first move allowed to the
// win, with the console log off (writing it would be timed too); an iteration's time is its mean frame. Each
// benchmark runs five times over: reported are the mean, median, standard deviation and coefficient of
// variation of those five, and the spread, (slowest - fastest) / median. Counters: the slowest frame, frames
// played, cars.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bot/Bot.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "level/LevelLoader.h"
#include "levelkit/CameraFraming.h"
#include "levelkit/Generator.h"
#include "platform/ScriptedHost.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "scenes/GameScene.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFieldOfView = 50.0f;
constexpr float kPitch = 55.0f;

fs::path Content() { return fs::path(LOTESCAPE_CONTENT_DIR); }

nlohmann::ordered_json ShippedDatabase() {
    std::string error;
    const auto text = TextFile::Read((Content() / "levels/database.json").string(), error);
    return text ? Json::ParseOrdered(*text, error).value_or(nlohmann::ordered_json()) : nlohmann::ordered_json();
}

const LevelDatabase& Catalogues() {
    static const LevelDatabase db = [] {
        auto parsed = LevelLoader::ParseCatalogues(ShippedDatabase().dump(), "database.json");
        return parsed ? *parsed : LevelDatabase();
    }();
    return db;
}

// A content folder whose only level is `level` (every main group and the one challenge), framed whole for
// the camera.
struct BenchContent {
    explicit BenchContent(Level level) {
        std::string pattern = (fs::temp_directory_path() / "lotescape-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        fs::create_directories(folder / "levels");
        fs::copy(Content() / "tuning", folder / "tuning");
        level.camareAngle = {kPitch, 0, 0};
        level.camarePos = CameraFraming::FrameLot(level.size, kPitch, kFieldOfView);
        std::ofstream(folder / "levels/level.json") << LevelLoader::LevelToJson(level, Catalogues()).dump();
        nlohmann::ordered_json db = ShippedDatabase();
        db["cameraFOVs"] = {static_cast<int>(kFieldOfView)};
        const nlohmann::ordered_json group = {{"levels", {"level.json"}}};
        db["LevelTap"] = nlohmann::ordered_json::array({group, group, group, group});
        db["ChallengeLevelTap"] = nlohmann::ordered_json::array({group});
        std::ofstream(folder / "levels/database.json") << db.dump();
    }
    ~BenchContent() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

std::optional<Level> Generated(int cars) {
    Generator generator(Catalogues());
    auto g = generator.Generate(GeneratorParams::ChallengeLike(cars, 7));
    if (!g || !g->report.solved) return std::nullopt;
    return g->level;
}

std::optional<Level> LargestShipped() {
    std::optional<Level> largest;
    for (const auto& entry : fs::directory_iterator(Content() / "levels/challenge")) {
        auto level = LevelLoader::LoadLevel(entry.path().string(), Catalogues());
        if (level && (!largest || level->movableObjects.size() > largest->movableObjects.size())) largest = level;
    }
    return largest;
}

// The console log comes back however the benchmark ends.
struct ConsoleRestored {
    ~ConsoleRestored() { Log::SetConsoleEnabled(true); }
};

void PlayLevel(benchmark::State& state, const Level& level) {
    const ConsoleRestored console;
    const BenchContent content(level);
    double slowest = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        HeadlessRunner runner;
        GameSceneOptions scene;
        scene.dataFolder = content.folder.string();
        scene.host = std::make_shared<ScriptedHost>(true);
        Log::SetConsoleEnabled(true);
        if (!GameScene::Build(scene)) {
            state.SkipWithError("the scene could not be built");
            return;
        }
        runner.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 600);
        GameController::StartGame_ChallengeType(0);

        bool timing = false;
        double total = 0.0;
        std::int64_t timed = 0;
        std::chrono::steady_clock::time_point start;
        BotOptions options;
        options.print = [](const std::string&) {};
        options.onPlayable = [&](LevelType, int) {
            Log::SetConsoleEnabled(false);
            timing = true;
        };
        options.beforeFrame = [&] { start = std::chrono::steady_clock::now(); };
        options.afterFrame = [&] {
            if (!timing) return;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            slowest = std::max(slowest, seconds);
            ++timed;
        };
        Bot bot(runner, options);
        if (!bot.PlayLevel(LevelType::challenge, 0)) {
            state.SkipWithError(bot.report().failure.c_str());
            return;
        }
        state.SetIterationTime(total / static_cast<double>(std::max<std::int64_t>(1, timed)));
        frames += timed;
    }
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["cars"] = static_cast<double>(level.movableObjects.size());
}

// (slowest - fastest) / median of the repetitions' times.
double Spread(const std::vector<double>& times) {
    if (times.empty()) return 0.0;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    return median > 0.0 ? (sorted.back() - sorted.front()) / median : 0.0;
}

// Five runs of three levels each, reported as their statistics only.
void Repeated(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Iterations(3)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("spread", Spread, benchmark::StatisticUnit::kPercentage)
        ->Unit(benchmark::kMicrosecond);
}

void BM_SimulationFrame(benchmark::State& state) {
    const auto level = Generated(static_cast<int>(state.range(0)));
    if (!level) {
        state.SkipWithError("the generator made no level");
        return;
    }
    PlayLevel(state, *level);
}
BENCHMARK(BM_SimulationFrame)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Apply(Repeated);

void BM_SimulationFrameLargestShipped(benchmark::State& state) {
    const auto level = LargestShipped();
    if (!level) {
        state.SkipWithError("no shipped challenge level");
        return;
    }
    PlayLevel(state, *level);
}
BENCHMARK(BM_SimulationFrameLargestShipped)->Apply(Repeated);

}  // namespace
