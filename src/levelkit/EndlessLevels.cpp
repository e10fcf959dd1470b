/*
 * Turns a challenge level's number into a finished level by trying a series of seeds. Each seed
 * places its cars in small steps, is then proven by the solver, and competes with the best level
 * held so far. Only the winner is tuned, when it is handed over.
 */
#include "levelkit/EndlessLevels.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/LevelTuning.h"

namespace EndlessLevels {

GeneratorParams Params(int n, int attempt) {
    const EndlessStep s = EndlessCurve::At(n);
    GeneratorParams p;
    p.width = s.width;
    p.height = s.height;
    p.cars = s.cars;
    p.targetDepth = s.targetDepth;
    p.trapShare = static_cast<float>(s.trapPermille) / 1000.0f;
    p.longShare = static_cast<float>(s.longPermille) / 1000.0f;
    p.obstacleDensity = static_cast<float>(s.obstaclePermille) / 1000.0f;
    p.movingShare = static_cast<float>(s.movingPermille) / 1000.0f;
    // Only the seed depends on the attempt (salt 100, 101, ...); size and car count stay those of
    // n.
    p.seed = EndlessCurve::Hash(n, 100u + static_cast<std::uint32_t>(attempt));
    return p;
}

Job::Job(int n, const LevelDatabase& catalogues)
    : n_(n), catalogues_(catalogues), seed_(catalogues, Params(n, 0)) {}

bool Job::Advance(int cars) {
    for (; !done_ && cars > 0; --cars) {
        // A seed reports its end one step after its last car, so 90 cars take 91 steps, the last
        // one paying for the proof.
        if (seed_.Advance(1)) done_ = NextSeed();
    }
    return done_;
}

// The seed in hand is placed: keep it if it is the best proven one, and either stop or start the next seed.
bool Job::NextSeed() {
    const int wanted = Params(n_, attempt_).cars;
    std::optional<GeneratedLevel> g = seed_.Finish();
    if (!g) {
        failed_ = true;  // the catalogue cannot build any level; logged by the generator
        return true;
    }
    const bool proven = g->report.solved;
    const bool full = proven && g->report.cars >= wanted;
    // A tie keeps the earlier seed. This move empties g, so `full` is worked out before it.
    if (proven && (!best_ || g->report.cars > best_->report.cars)) best_ = std::move(g);
    ++attempt_;
    // With a proven level in hand the search ends after 6 seeds; without one it runs on to the
    // first proof, or to 24.
    if (full || (best_ && attempt_ >= kFullAttempts) || attempt_ >= kMaxAttempts) return true;
    seed_ = GenerationJob(catalogues_, Params(n_, attempt_));
    return false;
}

std::optional<GeneratedLevel> Job::Finish() {
    while (!Advance(1 << 20)) {
    }
    if (failed_) return std::nullopt;
    if (!best_) {
        Log::Error("challenge level " + std::to_string(n_) + ": no proven level in " +
                   std::to_string(kMaxAttempts) + " seeds");
        return std::nullopt;
    }
    GeneratedLevel out = std::move(*best_);
    // The level can be taken once; a second call finds none and logs an error.
    best_.reset();
    LevelTuning::Apply(out.level, out.report, static_cast<float>(catalogues_.GetCameraFOV(n_)));
    return out;
}

std::optional<GeneratedLevel> Make(int n, const LevelDatabase& catalogues) { return Job(n, catalogues).Finish(); }

std::uint64_t RecordHash(const Level& level, const LevelDatabase& catalogues) {
    const std::string text = LevelLoader::LevelToJson(level, catalogues).dump();
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The unsigned char keeps bytes above 127 from sign-extending, which would make the hash
    // depend on the platform.
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace EndlessLevels
