/*
 * Runs the generator on small catalogues and judges its levels from outside: by its report, by
 * writing them to JSON and loading them again, and by proving the exit order afresh. Together the
 * tests pin down that a seed fully decides a level, that the requested counts are met, and that
 * impossible requests come back empty with an error logged. The seeds are fixed, so a failure can
 * be repeated from its label.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures.h"
#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/Generator.h"

namespace {

LevelDatabase Catalogues() { return TestCatalogues(); }

GeneratorParams Params(int width, int height, int cars, int depth, std::uint32_t seed) {
    GeneratorParams p;
    p.width = width;
    p.height = height;
    p.cars = cars;
    p.targetDepth = depth;
    p.obstacleDensity = 0.01f;
    p.movingShare = 0.3f;
    p.longShare = 0.2f;
    p.seed = seed;
    return p;
}

}  // namespace

TEST(Generator, SameSeedSameLevelOtherSeedOtherLevel) {
    const LevelDatabase db = Catalogues();
    Generator fresh(db), reused(db);
    ASSERT_TRUE(reused.Generate(Params(45, 70, 90, 7, 3)));  // a generator that has run before gives the same
    const auto first = fresh.Generate(Params(24, 36, 24, 3, 7));
    const auto again = reused.Generate(Params(24, 36, 24, 3, 7));
    const auto other = fresh.Generate(Params(24, 36, 24, 3, 8));
    ASSERT_TRUE(first && again && other);
    // Comparing the JSON text covers everything the writer stores, without a field-by-field
    // comparison of records.
    const std::string text = LevelLoader::LevelToJson(first->level, db).dump();
    EXPECT_EQ(LevelLoader::LevelToJson(again->level, db).dump(), text);
    EXPECT_NE(LevelLoader::LevelToJson(other->level, db).dump(), text);
}

TEST(Generator, EverySeedGivesASolvableValidLevelWithinTheTargets) {
    const LevelDatabase db = Catalogues();
    Generator generator(db);
    struct Size {
        int width, height, cars, depth;
    };
    for (const Size& size : {Size{18, 27, 12, 2}, Size{30, 45, 40, 4}, Size{45, 70, 90, 7}}) {
        int depthSum = 0;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const GeneratorParams params = Params(size.width, size.height, size.cars, size.depth, seed);
            const auto g = generator.Generate(params);
            ASSERT_TRUE(g);
            const std::string label = std::to_string(size.cars) + " cars, seed " + std::to_string(seed);
            EXPECT_TRUE(g->report.solved) << label;
            // Each car must be able to leave in a single move once its turn comes, with no
            // shuffling to open a lane first.
            EXPECT_EQ(g->report.partialMoves, 0) << label;
            EXPECT_LE(g->report.blockingDepth, size.depth) << label;
            depthSum += g->report.blockingDepth;
            EXPECT_EQ(g->report.cars, size.cars) << label;
            int longCars = 0;
            for (const auto& m : g->level.movableObjects) longCars += m.element->IsLong() ? 1 : 0;
            // The long share is rounded to the nearest whole car: 12 cars give 2.4, so 2; 40 give
            // 8 and 90 give 18.
            EXPECT_EQ(longCars, static_cast<int>(std::lround(0.2f * size.cars))) << label;

            // What it writes, the loader reads back whole: no record off the grid, outside or overlapping.
            LogCapture log;
            const auto loaded =
                LevelLoader::ParseLevel(LevelLoader::LevelToJson(g->level, db).dump(), "gen.json", db);
            ASSERT_TRUE(loaded) << label;
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty log.
            EXPECT_EQ(log.entries().size(), 0u) << label << ": " << log.entries().front().text;
            EXPECT_EQ(loaded->movableObjects.size(), g->level.movableObjects.size()) << label;
            EXPECT_EQ(loaded->obstacles.size(), g->level.obstacles.size()) << label;
        }
        // The depth is steered toward the target, not guaranteed: on average it comes within one.
        EXPECT_GE(depthSum, 6 * (size.depth - 1)) << size.cars << " cars";
    }
}

TEST(Generator, FixedCarStaysWhereItWasPutAndLeavesFirst) {
    const LevelDatabase db = Catalogues();
    Generator generator(db);
    GeneratorParams params = Params(18, 24, 7, 2, 3);
    const MovableObjectData tutorial(db.movableObjects[0], {13, 9}, 0, false);
    params.fixedCars = {tutorial};
    const auto g = generator.Generate(params);
    ASSERT_TRUE(g && g->report.solved);
    // The fixed car counts toward the seven requested; it is not added on top.
    EXPECT_EQ(g->report.cars, 7);
    // Fixed cars are written after the generated ones, so with seven cars this one has index 6,
    // the index asked for below.
    const MovableObjectData& last = g->level.movableObjects.back();
    EXPECT_EQ(last.element, tutorial.element);
    EXPECT_EQ(last.position, tutorial.position);
    Solver solver;
    ASSERT_TRUE(solver.ProveExitOrder(*Board::FromLevel(g->level)));
    // Rounds can be read only after the exit order is proved. Round 0 means that no other car has
    // to leave before this one.
    EXPECT_EQ(solver.Round(6), 0);
}

TEST(Generator, RefusesWhatCannotBeBuilt) {
    LogCapture log;
    LevelDatabase empty;
    EXPECT_FALSE(Generator(empty).Generate(Params(18, 24, 5, 2, 1)));
    const LevelDatabase db = Catalogues();
    GeneratorParams params = Params(18, 24, 5, 2, 1);
    // A car three cells wide at column 17 would cover columns 17 to 19, but a lot 18 wide ends at
    // column 17.
    params.fixedCars = {MovableObjectData(db.movableObjects[0], {17, 9}, 0, false)};
    EXPECT_FALSE(Generator(db).Generate(params));
    EXPECT_FALSE(Generator(db).Generate(Params(5000, 24, 5, 2, 1)));
    // The three refusals must add up to three errors, so none of them may fail silently.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}
