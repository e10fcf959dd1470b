// Solver and generator throughput on generated levels of 20, 80 and 150 cars, the hint on the largest shipped
// level, and the making of generated challenge levels.
// Goals: the exit-order proof of a 150-car level in at most 0.5 ms, its generation in at most 50 ms; the hint
// on the largest shipped level within a frame (16 ms) on the web, so a few ms natively; a generated challenge
// level in well under 50 ms (it is spread over frames in slices of 24 cars).
// Run from build/release (the content is found from the source file's path as the compiler gives it).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/EndlessLevels.h"
#include "levelkit/Generator.h"
#include "levelkit/Hint.h"

namespace {

std::filesystem::path DatabasePath() {
    return std::filesystem::path(LOTESCAPE_CONTENT_DIR) / "levels/database.json";
}

const LevelDatabase& Catalogues() {
    static const LevelDatabase db = [] {
        Log::SetConsoleEnabled(false);
        std::string error;
        auto text = TextFile::Read(DatabasePath().string(), error);
        auto parsed = text ? LevelLoader::ParseCatalogues(*text, DatabasePath().string()) : std::nullopt;
        return parsed ? *parsed : LevelDatabase();
    }();
    return db;
}

// The shipped levels, for the largest one.
const std::optional<LevelDatabase>& Shipped() {
    static const std::optional<LevelDatabase> db = LevelLoader::LoadDatabase(DatabasePath().string());
    return db;
}

// Tries seeds from 1 up to 199 and stops at 16 boards, keeping only levels whose report says
// solved. The result can be shorter or even empty, so callers check before indexing.
std::vector<Board> Boards(int cars) {
    Generator generator(Catalogues());
    std::vector<Board> boards;
    for (std::uint32_t seed = 1; boards.size() < 16 && seed < 200; ++seed) {
        auto g = generator.Generate(GeneratorParams::ChallengeLike(cars, seed));
        if (g && g->report.solved) boards.push_back(*Board::FromLevel(g->level));
    }
    return boards;
}

void BM_ProveExitOrder(benchmark::State& state) {
    const std::vector<Board> boards = Boards(static_cast<int>(state.range(0)));
    if (boards.empty()) {
        state.SkipWithError("no boards");
        return;
    }
    Solver solver;
    size_t i = 0;
    int cars = 0;
    for (auto _ : state) {
        // Cycles through the boards: with 16 of them, the 17th iteration takes the first again.
        // The modulo relies on the empty check above.
        const Board& board = boards[i++ % boards.size()];
        benchmark::DoNotOptimize(solver.ProveExitOrder(board));
        cars += board.CarCount();
    }
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cars"] = static_cast<double>(cars) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProveExitOrder)->Arg(20)->Arg(80)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_SolveReport(benchmark::State& state) {
    const std::vector<Board> boards = Boards(static_cast<int>(state.range(0)));
    if (boards.empty()) {
        state.SkipWithError("no boards");
        return;
    }
    Solver solver;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(solver.Solve(boards[i++ % boards.size()]).solved);
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveReport)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_Generate(benchmark::State& state) {
    Generator generator(Catalogues());
    std::uint32_t seed = 1;
    int cars = 0;
    for (auto _ : state) {
        // A new seed each iteration keeps the time from resting on a single level. A failed
        // generation is still timed and adds 0 cars, so 150, a failure and 150 average to 100.
        auto g = generator.Generate(GeneratorParams::ChallengeLike(static_cast<int>(state.range(0)), seed++));
        cars += g ? g->report.cars : 0;
    }
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cars"] = static_cast<double>(cars) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Generate)->Arg(40)->Arg(150)->Unit(benchmark::kMillisecond);

// The hint on the largest shipped challenge level, at its start (arg 0) and half way through its plan (1).
void BM_Hint(benchmark::State& state) {
    if (!Shipped() || Shipped()->ChallengeLevelTap.empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    const Level& largest = Shipped()->ChallengeLevelTap.back().levels.front();
    Board board = *Board::FromLevel(largest);
    Solver solver;
    const SolveReport plan = solver.Solve(board);
    if (state.range(0) == 1)
        for (size_t k = 0; k < plan.plan.size() / 2; ++k) board = Hints::Apply(board, plan.plan[k]);
    for (auto _ : state) benchmark::DoNotOptimize(Hints::Find(board, solver).hasMove);
    state.counters["cars"] = static_cast<double>(largest.movableObjects.size());
}
BENCHMARK(BM_Hint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Challenge level n made from its number, every seed it tries and the proof included.
void BM_EndlessLevel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int cars = 0;
    for (auto _ : state) {
        auto g = EndlessLevels::Make(n, Catalogues());
        cars = g ? g->report.cars : 0;
    }
    state.counters["cars"] = cars;
}
BENCHMARK(BM_EndlessLevel)->Arg(26)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
