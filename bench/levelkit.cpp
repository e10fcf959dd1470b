// Solver and generator throughput on generated levels of 20, 80 and 150 cars.
// Goals: the exit-order proof of a 150-car level in at most 0.5 ms, its generation in at most 50 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/Generator.h"

namespace {

// The database is parsed once, on the first call, and shared by every benchmark here. That first
// call also turns the console log off, and nothing in this file turns it back on. A file that
// cannot be read or parsed yields an empty database instead of an error.
const LevelDatabase& Catalogues() {
    static const LevelDatabase db = [] {
        Log::SetConsoleEnabled(false);
        // Two steps up from bench/levelkit.cpp give the project root, so the source tree must
        // still be where it was compiled.
        const auto path =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "content/levels/database.json";
        std::string error;
        auto text = TextFile::Read(path.string(), error);
        auto parsed = text ? LevelLoader::ParseCatalogues(*text, path.string()) : std::nullopt;
        return parsed ? *parsed : LevelDatabase();
    }();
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

}  // namespace
