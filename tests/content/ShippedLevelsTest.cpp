// Checks the shipped level database: every level loads cleanly and is proven solvable within its step limit,
// and the set follows its content rules (tutorial car, counts, sizes, growing difficulty, limits, props,
// camera).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/core/Log.h"
#include "flow/CameraController.h"
#include "level/LevelLoader.h"
#include "levelkit/Board.h"
#include "levelkit/CameraFraming.h"
#include "levelkit/LevelReport.h"
#include "scenes/GameScene.h"

namespace {

const std::string kDatabase = std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/database.json";

struct Shipped {
    std::optional<LevelDatabase> database;
    std::vector<LogEntry> log;
    std::vector<LevelCheck> checks;
};

// The static is filled on the first call and shared by all tests here, so the costly solving of
// every level happens once per process. The log covers only the database load, since it is copied
// before the checks run.
const Shipped& Load() {
    static const Shipped shipped = [] {
        Shipped s;
        LogCapture capture;
        s.database = LevelLoader::LoadDatabase(kDatabase);
        s.log = capture.entries();
        // Without a database the checks stay empty, and a loop over them would then pass without
        // testing anything. A test that only loops needs its own guard against that.
        if (s.database) s.checks = LevelReport::CheckAll(*s.database);
        return s;
    }();
    return shipped;
}

// A negative group selects every level of the type. The pointers lead into the static result of
// Load, so they stay valid after the call, and they keep the order of its checks.
std::vector<const LevelCheck*> Of(LevelType type, int group = -1) {
    std::vector<const LevelCheck*> out;
    for (const LevelCheck& c : Load().checks) {
        if (c.type == type && (group < 0 || c.group == group)) out.push_back(&c);
    }
    return out;
}

// A group without levels gives 0.0 / 0, which is NaN. Every comparison with NaN is false, so the
// growth test fails on a missing group instead of passing.
double MeanCars(int group) {
    const auto levels = Of(LevelType::main, group);
    double sum = 0;
    for (const LevelCheck* c : levels) sum += c->report.cars;
    return sum / static_cast<double>(levels.size());
}

}  // namespace

TEST(ShippedLevels, DatabaseLoadsWithoutAFault) {
    const Shipped& s = Load();
    ASSERT_TRUE(s.database);
    for (const LogEntry& e : s.log) {
        EXPECT_EQ(e.level, LogLevel::Info) << e.text;
    }
    EXPECT_EQ(s.database->LevelsCount(), 4);
    for (const LevelTap& group : s.database->LevelTap) EXPECT_EQ(group.levels.size(), 7u);
    EXPECT_GE(s.database->ChallengeLevelsCount(), 24);
    // The standard catalogue entries sit at their enumeration values with their footprints.
    const Vector2Int carSizes[] = {{3, 5}, {3, 6}, {3, 9}};
    // The size table is indexed by the enumeration value, so a car added before Max needs an entry
    // there too, or the loop reads past the table's end. The obstacle loop below has the same
    // need.
    for (int i = 0; i < static_cast<int>(MovableElement::Max); ++i) {
        const auto car = s.database->GetMovableObject(i);
        ASSERT_TRUE(car);
        EXPECT_EQ(car->name, ElementName(static_cast<MovableElement>(i)));
        EXPECT_EQ(car->fieldElement.size, carSizes[i]);
    }
    const Vector2Int obstacleSizes[] = {{3, 1}, {3, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 2}};
    for (int i = 0; i < static_cast<int>(ObstacleElement::Max); ++i) {
        const auto obstacle = s.database->GetObstacle(i);
        ASSERT_TRUE(obstacle);
        EXPECT_EQ(obstacle->name, ElementName(static_cast<ObstacleElement>(i)));
        EXPECT_EQ(obstacle->fieldElement.size, obstacleSizes[i]);
    }
    EXPECT_GE(s.database->MovementsCount(), 1);
}

TEST(ShippedLevels, EveryLevelIsSolvableWithinItsStepLimit) {
    ASSERT_FALSE(Load().checks.empty());
    for (const LevelCheck& c : Load().checks) {
        EXPECT_TRUE(c.boardBuilt) << c.label;
        EXPECT_TRUE(c.report.solved) << c.label;
        EXPECT_LE(c.report.steps, c.level->maxStepRemain) << c.label;
        EXPECT_LT(c.level->size.x, c.level->size.y) << c.label << ": lots are portrait";
    }
}

// Finds the one car standing within 0.1 of the fixed tutorial point, then asks the solver in which
// round it can leave. Round 0 means that no other car has to go first.
TEST(ShippedLevels, EveryDragTutorialVariantHasOneFreeCarAtTheTutorialPoint) {
    for (const LevelCheck* c : Of(LevelType::main, 0)) {
        const Level& level = *c->level;
        int found = -1, count = 0;
        for (size_t i = 0; i < level.movableObjects.size(); ++i) {
            const Vector3 at = PlaceElement(level.movableObjects[i], level.size).position;
            // The comma joins both updates under the one condition, so the index and the count
            // change together.
            if (glm::length(at - Vector3(14.5f, 0.0f, 12.5f)) < 0.1f) found = static_cast<int>(i), ++count;
        }
        ASSERT_EQ(count, 1) << c->label;
        Solver solver;
        // The exit order must be proven before Round is asked. The car's index in movableObjects
        // is also the index given to the solver.
        ASSERT_TRUE(solver.ProveExitOrder(*Board::FromLevel(level)));
        EXPECT_EQ(solver.Round(found), 0) << c->label << ": the tutorial car must be able to drive out at once";
    }
}

TEST(ShippedLevels, MainLevelsGrowFromSixCarsToForty) {
    for (const LevelCheck* c : Of(LevelType::main, 0)) EXPECT_NEAR(c->report.cars, 6, 1) << c->label;
    for (const LevelCheck* c : Of(LevelType::main, 3)) EXPECT_NEAR(c->report.cars, 40, 5) << c->label;
    // The means must rise strictly from one main level to the next, while single variants may
    // overlap in car count.
    for (int g = 1; g < 4; ++g) EXPECT_GT(MeanCars(g), MeanCars(g - 1)) << g;
    double depth[4] = {};
    for (int g = 0; g < 4; ++g) {
        // Depths are summed over the variants, not averaged. The sums compare fairly only because
        // every main level has the same number of variants, which the database test pins at seven.
        for (const LevelCheck* c : Of(LevelType::main, g)) depth[g] += c->report.blockingDepth;
        if (g > 0) {
            EXPECT_GT(depth[g], depth[g - 1]) << "main level " << g << " must be harder than the one before";
        }
    }
}

TEST(ShippedLevels, ChallengeLevelsGrowInSizeAndDifficulty) {
    const auto levels = Of(LevelType::challenge);
    ASSERT_GE(levels.size(), 24u);
    EXPECT_NEAR(levels.front()->report.cars, 10, 2);
    EXPECT_GE(levels.back()->report.cars, 150);
    int moving = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelCheck& c = *levels[i];
        EXPECT_GT(c.report.obstacles, 0) << c.label;
        // Counts levels that have a moving obstacle, not the obstacles: a level with three of them
        // adds 1.
        moving += c.report.movingObstacles > 0 ? 1 : 0;
        char sprite[32];
        // The sprite name must follow the level's group with at least two digits, so group 3 needs
        // challenge_03.
        std::snprintf(sprite, sizeof sprite, "challenge_%02d", c.group);
        EXPECT_EQ(c.level->sprite, sprite);
        if (i == 0) continue;
        const LevelCheck& before = *levels[i - 1];
        // Only the car count has to rise at every step. Blocking depth, lot area and time limit
        // may stay level with the entry before, but may not drop.
        EXPECT_GT(c.report.cars, before.report.cars) << c.label;
        EXPECT_GE(c.report.blockingDepth, before.report.blockingDepth) << c.label;
        EXPECT_GE(c.level->size.x * c.level->size.y, before.level->size.x * before.level->size.y) << c.label;
        EXPECT_GE(c.level->maxTimeCountDown, before.level->maxTimeCountDown) << c.label;
    }
    EXPECT_GE(moving, 5) << "challenge levels with moving obstacles";
    EXPECT_GE(levels.back()->report.blockingDepth, 3 * levels.front()->report.blockingDepth);
}

TEST(ShippedLevels, LimitsAreGenerousEarlyAndTightLate) {
    // Slack is the step limit divided by the steps of the solver's solution: a limit of 36 for a
    // 20-step solution gives 1.8.
    const auto slack = [](const LevelCheck& c) {
        return static_cast<double>(c.level->maxStepRemain) / static_cast<double>(c.report.steps);
    };
    const auto challenge = Of(LevelType::challenge);
    for (const LevelCheck* c : Of(LevelType::main, 0)) EXPECT_GE(slack(*c), 1.8) << c->label;
    EXPECT_GE(slack(*challenge.front()), 1.7);
    EXPECT_LE(slack(*challenge.back()), 1.3);
    for (size_t i = 1; i < challenge.size(); ++i) {
        // Slack may rise by up to 0.05 between neighbours, so after 1.50 a level may have 1.55 but
        // not 1.60.
        EXPECT_LE(slack(*challenge[i]), slack(*challenge[i - 1]) + 0.05) << challenge[i]->label;
    }
    for (const LevelCheck& c : Load().checks) {
        const double secondsPerCar = c.level->maxTimeCountDown / c.report.cars;
        EXPECT_GE(secondsPerCar, 4.0) << c.label;
        EXPECT_LE(secondsPerCar, 25.0) << c.label;
    }
}

TEST(ShippedLevels, PropBandsFitTheCarCount) {
    // The lowest car counts of the first five bands, in the same order as the amounts below. The
    // sixth band takes everything under 30.
    static constexpr int kFloors[5] = {80, 60, 50, 40, 30};
    for (const LevelCheck& c : Load().checks) {
        const int cars = c.report.cars;
        for (int p = 0; p < Level::kPropCount; ++p) {
            const std::vector<propTap>& group = *c.level->PropGroup(p);
            ASSERT_FALSE(group.empty()) << c.label << " prop " << p;
            for (const propTap& t : group) {
                const int amounts[6] = {t.over80, t.over60, t.over50, t.over40, t.over30, t.overOther};
                // The band the level starts in; bands it can never reach repeat it.
                int top = 5;
                while (top > 0 && cars >= kFloors[top - 1]) --top;
                for (int b = 0; b < 6; ++b) {
                    EXPECT_GT(amounts[b], 0) << c.label << " prop " << p;
                    if (b > 0) {
                        EXPECT_GE(amounts[b - 1], amounts[b]) << c.label << " prop " << p << " band " << b;
                    }
                    if (b < top) {
                        EXPECT_EQ(amounts[b], amounts[top]) << c.label << " prop " << p << " band " << b;
                    }
                }
                // Only prop 0 is tied to the step limit: with a limit of 30 steps, its count for
                // the starting cars may be at most 15.
                if (p == 0) {
                    EXPECT_LE(t.getCount(cars), c.level->maxStepRemain / 2) << c.label;
                }
            }
        }
    }
}

TEST(ShippedLevels, CameraShowsEveryLot) {
    const LevelDatabase& db = *Load().database;
    const ScreenBox screen{-1.0f, 1.0f, -1.0f, 1.0f};
    for (const LevelCheck& c : Load().checks) {
        // The stored field of view is held between 40 and 80 before use, so a stored 90 is tested
        // as 80. The second half of the test does the same.
        const float fov = std::clamp(static_cast<float>(db.GetCameraFOV(c.group)), 40.0f, 80.0f);
        EXPECT_EQ(c.level->camareAngle, Vector3(55, 0, 0)) << c.label;
        const CameraPose stored{c.level->camarePos, c.level->camareAngle, fov};
        EXPECT_TRUE(CameraFraming::LotInView(c.level->size, stored, 1.0f, screen)) << c.label;
    }
    // Main levels are framed by their diagonal, at pitch 55 or at the 75 the later ones turn to (the first
    // keeps 75 when a replay brings the run back to it): the lot spans three quarters of the screen's width
    // or more than half its height, and lies whole inside it.
    CameraController::hfov = CameraController::HorizontalFov(GameScene::kSceneFieldOfView);
    for (const LevelCheck* c : Of(LevelType::main)) {
        const Vector2 lot = c->level->size;
        for (const float pitch : {55.0f, 75.0f}) {
            CameraPose camera;
            camera.euler = {pitch, 0, 0};
            camera.fieldOfView = std::clamp(static_cast<float>(db.GetCameraFOV(c->group)), 40.0f, 80.0f);
            // Aims at the middle of the lot, with the diagonal plus 1 as the size to frame: a lot
            // of 12 by 16 has a diagonal of 20 and passes 21. The last argument is the forward
            // axis turned by the pitch.
            camera.position = CameraController::GetCameraPosition({lot.x / 2, 0, lot.y / 2}, glm::length(lot) + 1,
                                                                  Math::Euler(camera.euler) * Vector3(0, 0, 1));
            EXPECT_TRUE(CameraFraming::LotInView(lot, camera, 1.0f)) << c->label << " pitch " << pitch;
            // The bounds start inverted, so the first projected corner replaces both of them.
            Vector2 low(1e9f), high(-1e9f);
            for (const float x : {0.0f, lot.x})
                for (const float z : {0.0f, lot.y}) {
                    const Vector2 p = *CameraFraming::Project({x, 0, z}, camera);
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
            // Screen coordinates run from -1 to 1, a span of 2, so half the extent is the share of
            // the screen: corners from -0.8 to 0.8 cover 0.8 of the width.
            const Vector2 share = (high - low) * 0.5f;
            EXPECT_TRUE(share.x >= 0.75f || share.y >= 0.55f)
                << c->label << " pitch " << pitch << ": the lot spans " << share.x << " of the width and "
                << share.y << " of the height";
        }
    }
    // Main and challenge levels both look up their field of view by group in this one list, so it
    // must be as long as the longer of the two sets.
    EXPECT_GE(db.cameraFOVsCount(), std::max(db.LevelsCount(), db.ChallengeLevelsCount()));
}
