// The challenge levels made from their number: proven, within the caps, the same bytes however they are
// made, and harder as the number grows.

#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "level/LevelLoader.h"
#include "levelkit/Board.h"
#include "levelkit/EndlessLevels.h"

namespace {}  // namespace

// Each sampled level is checked twice: first its own report against the curve and the lot limits,
// then the record after a trip through JSON, solved afresh. The second pass would catch a level
// whose proof held only for the data in memory.
TEST(EndlessLevels, ASampleUpToTwoThousandIsProvenWithinTheCaps) {
    for (int n : {26, 27, 29, 41, 77, 150, 333, 509, 999, 1500, 2000}) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto g = EndlessLevels::Make(n, ShippedDatabase());
        ASSERT_TRUE(g);
        const Level& level = g->level;
        EXPECT_TRUE(g->report.solved);
        EXPECT_EQ(g->report.cars, static_cast<int>(level.movableObjects.size()))
            << "the report counts what stands";
        // A level may hold up to a tenth fewer cars than the curve asks for. The product comes
        // before the division, so a target of 45 gives 405 / 10 = 40; 9 / 10 taken first would be
        // 0 and let everything pass.
        EXPECT_GE(g->report.cars, EndlessCurve::At(n).cars * 9 / 10);
        EXPECT_LE(g->report.cars, EndlessCurve::kMostCars);
        EXPECT_LE(level.size.x, EndlessCurve::kWidestLot);
        EXPECT_LE(level.size.y, EndlessCurve::kLongestLot);
        // The record as the game reads it back is proven again, within its own step limit.
        const auto parsed = LevelLoader::ParseLevel(LevelLoader::LevelToJson(level, ShippedDatabase()).dump(),
                                                    "generated", ShippedDatabase());
        ASSERT_TRUE(parsed);
        // FromLevel gives no board when cars overlap or leave the lot, so the assertion below also
        // checks the placement and must come before the dereference.
        const auto board = Board::FromLevel(*parsed);
        ASSERT_TRUE(board);
        const SolveReport again = Solver().Solve(*board);
        EXPECT_TRUE(again.solved);
        EXPECT_LE(again.steps, parsed->maxStepRemain);
    }
}

TEST(EndlessLevels, TheSameNumberGivesTheSameRecordWholeOrInSlices) {
    const int n = 140;
    const auto whole = EndlessLevels::Make(n, ShippedDatabase());
    EndlessLevels::Job job(n, ShippedDatabase());
    int calls = 0;
    while (!job.Advance(5)) ++calls;
    // The loop has to end first: Advance returns true once the job is done, and only then is the
    // result taken.
    const auto sliced = job.Finish();
    const auto next = EndlessLevels::Make(n + 1, ShippedDatabase());
    ASSERT_TRUE(whole && sliced && next);
    // Only the calls that returned false are counted, so 11 here means 12 calls to Advance.
    EXPECT_GT(calls, 10) << "the job spread over many slices";
    const std::uint64_t hash = EndlessLevels::RecordHash(whole->level, ShippedDatabase());
    EXPECT_EQ(EndlessLevels::RecordHash(sliced->level, ShippedDatabase()), hash);
    // Making n again after n + 1 shows that nothing left over from other levels leaks into the
    // record.
    EXPECT_EQ(EndlessLevels::RecordHash(EndlessLevels::Make(n, ShippedDatabase())->level, ShippedDatabase()),
              hash);
    EXPECT_NE(EndlessLevels::RecordHash(next->level, ShippedDatabase()), hash);
}

TEST(EndlessCurve, EveryMeasureRisesOverBandsOfFiftyLevels) {
    struct Means {
        long cars = 0, depth = 0, traps = 0, longCars = 0, obstacles = 0, moving = 0;
    };
    Means previous;
    // Only the start of a band is bounded by 2000; one starting at 1976 would run through 2025.
    for (int band = EndlessCurve::kFirstLevel; band < 2000; band += 50) {
        Means m;
        for (int n = band; n < band + 50; ++n) {
            const EndlessStep s = EndlessCurve::At(n);
            m.cars += s.cars, m.depth += s.targetDepth, m.traps += s.trapPermille, m.longCars += s.longPermille;
            m.obstacles += s.obstaclePermille, m.moving += s.movingPermille;
        }
        SCOPED_TRACE("band from " + std::to_string(band));
        if (band > EndlessCurve::kFirstLevel) {
            // Equal sums pass, so a measure may level off but never fall. Sums stand in for means
            // because each band adds up 50 levels.
            EXPECT_GE(m.cars, previous.cars);
            EXPECT_GE(m.depth, previous.depth);
            EXPECT_GE(m.traps, previous.traps);
            EXPECT_GE(m.longCars, previous.longCars);
            EXPECT_GE(m.obstacles, previous.obstacles);
            EXPECT_GE(m.moving, previous.moving);
        }
        previous = m;
    }
}

TEST(EndlessLevels, MadeLevelsGetHarderFromBandToBand) {
    // Eight levels of three bands, rest levels left out: what the solver measures on the levels themselves.
    struct Measured {
        int cars = 0, depth = 0, bumps = 0, moves = 0;
    };
    Measured bands[3];
    const int starts[3] = {30, 400, 1500};
    for (int b = 0; b < 3; ++b) {
        // Totals are compared below, so the bands need equally many rest levels among their nine
        // numbers.
        for (int n = starts[b]; n < starts[b] + 9; ++n) {
            if (EndlessCurve::At(n).rest) continue;
            const auto g = EndlessLevels::Make(n, ShippedDatabase());
            ASSERT_TRUE(g);
            bands[b].cars += g->report.cars, bands[b].depth += g->report.blockingDepth;
            bands[b].bumps += g->report.firstMoveBumps, bands[b].moves += g->report.firstMoves;
        }
    }
    for (int b = 1; b < 3; ++b) {
        EXPECT_GT(bands[b].cars, bands[b - 1].cars);
        EXPECT_GT(bands[b].depth, bands[b - 1].depth);
        // Cross-multiplied to compare bumps / moves without integer division: 30 of 100 against 20
        // of 80 gives 2400 > 2000, where dividing would give 0 on both sides.
        EXPECT_GT(bands[b].bumps * bands[b - 1].moves, bands[b - 1].bumps * bands[b].moves) << "share of traps";
    }
}
