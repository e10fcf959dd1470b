#pragma once
// Builds solvable levels by construction: cars are placed in reverse exit order, each new car on free cells
// with a clear lane to the edge past the cars placed before it (which are still standing when it leaves).
// Driving them out newest first therefore always works. Among candidate placements the generator prefers
// ones that pack tightly and steer the blocking depth and the share of trap first moves toward the targets,
// never past the target depth; the solver then checks the result.
//
// Deterministic per seed on every standard library: a std::mt19937 with its own mapping to ranges.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "level/LevelDatabase.h"
#include "levelkit/Solver.h"

struct GeneratorParams {
    int width = 18;
    int height = 27;
    int cars = 20;
    float longShare = 0.15f;       // share of long cars (length 9)
    float obstacleDensity = 0.0f;  // share of the lot's cells covered by obstacles
    float movingShare = 0.0f;      // share of obstacles that move
    int targetDepth = 3;           // blocking depth to aim for; never exceeded
    float trapShare = 0.75f;       // share of first moves that only bump
    std::uint32_t seed = 1;
    int candidates = 24;  // placements sampled per car
    // Cars placed exactly as given and kept free at the start, e.g. the drag-car tutorial car.
    std::vector<MovableObjectData> fixedCars;

    // A portrait lot about 45 % covered by cars and 1 % by obstacles, as the shipped challenge levels.
    static GeneratorParams ChallengeLike(int cars, std::uint32_t seed);
};

struct GeneratedLevel {
    Level level;
    SolveReport report;
    float trapShare = 0.0f;  // achieved share of first moves that only bump
};

// One level in the making, a few cars at a time, so that a frame can spend a slice of its time on it.
class GenerationJob {
public:
    // A job that fails at once (logged) when the catalogue has no cars, the lot is out of range or a fixed
    // car does not fit: Advance then reports it done and Finish gives nothing.
    GenerationJob(const LevelDatabase& catalogues, const GeneratorParams& params);
    ~GenerationJob();
    GenerationJob(GenerationJob&&) noexcept;
    GenerationJob& operator=(GenerationJob&&) noexcept;

    // Places up to `cars` more cars; true once every car has had its turn.
    bool Advance(int cars);
    // Places what is left, then proves the level. The job is spent afterwards.
    std::optional<GeneratedLevel> Finish();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

class Generator {
public:
    explicit Generator(const LevelDatabase& catalogues);

    // Nothing (logged) when the catalogue has no cars or a fixed car does not fit. The level may hold fewer
    // cars than asked when the lot is too full; report.cars says how many.
    std::optional<GeneratedLevel> Generate(const GeneratorParams& params);

private:
    const LevelDatabase& catalogues_;
};
