/*
 * Checks how a level is picked from groups of variants: main levels rotate by UTC day, with groups
 * 1 and 2 running behind, while challenge levels use the first variant of their group. The tests
 * fix the time with a fake clock and recognise the picked level by a number stored in its step
 * limit. The last test covers index lookups, which give null, -1 or a default when nothing
 * matches.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "level/LevelDatabase.h"

namespace {

constexpr std::int64_t kDay = 86400;

// Levels tell themselves apart by their step limit: group g, variant v has 100 * g + v.
LevelDatabase Database(std::initializer_list<int> variantsPerGroup) {
    // The numbering holds only for fewer than 100 variants per group, since Shown takes the
    // variant back out with % 100.
    LevelDatabase db;
    int g = 0;
    for (int variants : variantsPerGroup) {
        LevelTap tap;
        for (int v = 0; v < variants; ++v) {
            Level level;
            level.maxStepRemain = 100 * g + v;
            tap.levels.push_back(level);
        }
        db.LevelTap.push_back(tap);
        ++g;
    }
    return db;
}

int Shown(const LevelDatabase& db, int index) {
    // -1 stands for no level and cannot collide with a variant, as those start at 0.
    const Level* level = db.GetLevel(index, LevelType::main);
    return level ? level->maxStepRemain % 100 : -1;
}

}  // namespace

TEST(LevelDatabase, MainLevelShowsOneVariantPerUtcDayWithTheShiftedGroups) {
    // Seven variants make the shifts visible: on day 0 group 1 stands at day -3, which wraps to 4,
    // and group 2 at day -2, which wraps to 5. Day 20000 leaves remainder 1, so the groups show 1,
    // 5, 6 and 1.
    const LevelDatabase db = Database({7, 7, 7, 7});
    FakeClock clock(0);
    // day, expected variant of groups 0..3 (group 1 runs three days behind, group 2 two days).
    const std::tuple<std::int64_t, int, int, int, int> cases[] = {
        {0, 0, 4, 5, 0}, {1, 1, 5, 6, 1},     {2, 2, 6, 0, 2},
        {3, 3, 0, 1, 3}, {20000, 1, 5, 6, 1}, {20006, 0, 4, 5, 0},
    };
    for (const auto& [day, v0, v1, v2, v3] : cases) {
        clock.Set(day * kDay + kDay - 1);  // the last second of the day still shows that day's variants
        EXPECT_EQ(Shown(db, 0), v0) << day;
        EXPECT_EQ(Shown(db, 1), v1) << day;
        EXPECT_EQ(Shown(db, 2), v2) << day;
        EXPECT_EQ(Shown(db, 3), v3) << day;
    }
    clock.Set(20000 * kDay);
    const int before = Shown(db, 0);
    clock.Set(20001 * kDay);
    EXPECT_EQ(Shown(db, 0), (before + 1) % 7) << "a new variant starts at 00:00 UTC";
}

TEST(LevelDatabase, GetLevelLogsTheVariantItPicked) {
    const LevelDatabase db = Database({3, 3, 3, 3});
    FakeClock clock(1 * kDay);
    LogCapture log;
    // The logged numbers count from one, so index 1 and variant 1 both print as 2.
    ASSERT_TRUE(db.GetLevel(1, LevelType::main));
    // Day 1 shifted by three days is day -2: variant 1 of 3, the same as group 0 shows.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "第2关是类型 2"));
    EXPECT_EQ(Shown(db, 0), Shown(db, 1));
}

TEST(LevelDatabase, SingleVariantGroupAndIndicesOutsideTheGroups) {
    const LevelDatabase db = Database({1, 2, 3, 4});
    FakeClock clock(12345 * kDay);
    EXPECT_EQ(Shown(db, 0), 0);
    clock.Set(12346 * kDay);
    EXPECT_EQ(Shown(db, 0), 0);
    EXPECT_EQ(db.GetLevel(4, LevelType::main), nullptr);
    EXPECT_EQ(db.GetLevel(-1, LevelType::main), nullptr);
    // The arguments are group index, day and variant count. Group 2 on day 0 is day -2, and -2
    // modulo 3 must be 1; group 1 on day -10 is day -13, and -13 modulo 7 is 1. A plain % would
    // give negative indices here.
    EXPECT_EQ(LevelDatabase::DailyVariant(2, 0, 3), 1);
    EXPECT_EQ(LevelDatabase::DailyVariant(1, -10, 7), 1);
}

TEST(LevelDatabase, ChallengeLevelIsTheFirstOfItsGroup) {
    LevelDatabase db = Database({1, 1, 1, 1});
    // Two challenge groups against four main ones show that index 2 is checked against the
    // challenge list.
    db.ChallengeLevelTap = Database({2, 1}).LevelTap;
    EXPECT_EQ(db.ChallengeLevelsCount(), 2);
    EXPECT_EQ(db.GetLevel(0, LevelType::challenge)->maxStepRemain, 0);
    EXPECT_EQ(db.GetLevel(1, LevelType::challenge)->maxStepRemain, 100);
    EXPECT_EQ(db.GetLevel(2, LevelType::challenge), nullptr);
    EXPECT_EQ(db.GetLevel(-1, LevelType::challenge), nullptr);
}

TEST(LevelDatabase, CameraFieldOfViewAndCatalogueLookups) {
    LevelDatabase db;
    db.cameraFOVs = {45, 60};
    EXPECT_EQ(db.GetCameraFOV(1), 60);
    // An index outside the list falls back to 50, on either side.
    EXPECT_EQ(db.GetCameraFOV(2), 50);
    EXPECT_EQ(db.GetCameraFOV(-1), 50);

    auto car = std::make_shared<const MovableObject>();
    auto obstacle = std::make_shared<const Obstacle>();
    db.movableObjects = {car};
    db.obstacles = {obstacle};
    EXPECT_EQ(db.GetMovableObject(0), car);
    EXPECT_EQ(db.GetMovableObject(1), nullptr);
    EXPECT_EQ(db.GetObstacle(0), obstacle);
    EXPECT_EQ(db.GetObstacle(-1), nullptr);
    EXPECT_EQ(db.GetMovement(0), nullptr);
    // The definition is found by its address, so the raw pointer of the stored object is passed.
    EXPECT_EQ(db.IndexOf(car.get()), 0);
    EXPECT_EQ(db.IndexOf(static_cast<const MovableObject*>(nullptr)), -1);
    EXPECT_EQ(db.MovableObjectsCount(), 1);
    EXPECT_EQ(db.cameraFOVsCount(), 2);
}
