/*
 * Checks the plain level records: what a new level holds before anything is authored, how its prop
 * list is built, how slots are sized and filled, and how prop amounts depend on the cars still
 * parked. Each test builds its own objects in code and reads them back, so no level data is loaded
 * and no state is shared between tests. Misuse is checked through captured error logs together
 * with unchanged contents.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "level/GameConfigurations.h"
#include "level/Level.h"
#include "level/PropTap.h"

TEST(Level, NewLevelTakesTheAuthoredDefaults) {
    const Level level;
    EXPECT_EQ(level.Size(), Vector2(15, 15));
    EXPECT_TRUE(level.MovableObjects().empty() && level.Obstacles().empty() && level.Movements().empty());
    EXPECT_FLOAT_EQ(level.MovableScale(), 1.0f);
    EXPECT_FLOAT_EQ(level.ObstacleScale(), 1.0f);
    EXPECT_FLOAT_EQ(level.MovementScale(), 1.0f);
    EXPECT_FLOAT_EQ(level.MaxTimeCountDown(), 600.0f);
    EXPECT_EQ(level.MaxStepRemain(), 1000);
    EXPECT_EQ(level.CamarePos(), Vector3(9.95f, 95.0f, -46.0f));
    EXPECT_EQ(level.CamareAngle(), Vector3(55.0f, 0.0f, 0.0f));
    // Pointers let one loop walk the five vectors without copying them; the second half of each
    // pair is the entry that vector repeats.
    const std::pair<const std::vector<propTap>*, propTap> groups[] = {
        {&level.tapsPropGroup, {40, 30, 25, 20, 15, 10}},    {&level.movePropGroup, {1, 1, 1, 1, 1, 1}},
        {&level.timePropGroup, {200, 150, 120, 90, 90, 90}}, {&level.reducePropGroup, {1, 1, 1, 1, 1, 1}},
        {&level.hyalinePropGroup, {1, 1, 1, 1, 1, 1}},
    };
    // Comparing with a five-entry vector checks the length as well as the values.
    for (const auto& [group, entry] : groups) EXPECT_EQ(*group, std::vector<propTap>(5, entry));

    const Level sized(Vector2(21, 33));
    EXPECT_EQ(sized.Size(), Vector2(21, 33));
    EXPECT_EQ(sized.MaxStepRemain(), 1000);
}

TEST(Level, PropInforIsFreshOnEveryReadInPropIndexOrder) {
    Level level;
    level.tapsPropGroup = {{9, 9, 9, 9, 9, 9}, {8, 8, 8, 8, 8, 8}, {7, 7, 7, 7, 7, 7}};
    level.hyalinePropGroup = {{3, 3, 3, 3, 3, 3}};
    std::vector<PropInfor> first = level.propInfor();
    const std::vector<PropInfor> second = level.propInfor();
    ASSERT_EQ(first.size(), 5u);
    // The use limit follows the group's length: three tap entries give 3, an untouched group keeps
    // its default 5, and one hyaline entry gives 1.
    EXPECT_EQ(first[0].MaxUseTimes, 3);
    EXPECT_EQ(first[0].Count[2].overOther, 7);
    EXPECT_EQ(first[1].MaxUseTimes, 5);
    EXPECT_EQ(first[4].MaxUseTimes, 1);
    EXPECT_EQ(first[4].Count[0].over80, 3);
    EXPECT_FALSE(first[0].IsActive);
    EXPECT_EQ(first[0].CurUseTimes, 0);

    // Edits to one returned list must reach neither the earlier copy nor the level, whose next
    // read still gives the authored 9.
    first[0].CurUseTimes = 2;
    first[0].Count[0].over80 = 0;
    EXPECT_EQ(second[0].CurUseTimes, 0);
    EXPECT_EQ(level.propInfor()[0].Count[0].over80, 9);
}

TEST(Level, EditorSlotsFillInPlaceAndRejectBadIndices) {
    Level level;
    level.InitMovableSize(3);
    level.InitObstacles(1);
    ASSERT_EQ(level.MovableObjects().size(), 3u);
    EXPECT_FALSE(level.MovableObjects()[1].element);
    auto car = std::make_shared<MovableObject>();
    level.AddMovable(1, MovableObjectData(car, {4, 5}, 90, false));
    EXPECT_EQ(level.MovableObjects()[1].element, car);
    EXPECT_EQ(level.MovableObjects()[1].angle, 90);

    LogCapture log;
    // Three slots make 0 to 2 the valid indices, so 3 is the first past the end. Each bad call
    // logs an error, and the movable list must not grow.
    level.AddMovable(3, MovableObjectData(car, {0, 0}, 0, false));
    level.AddObstacle(-1, ObstacleData());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(level.MovableObjects().size(), 3u);
    EXPECT_EQ(level.GetObstacle(0), &level.Obstacles()[0]);
    EXPECT_EQ(level.GetObstacle(1), nullptr);
    // Movement slots were not sized here, so even index 0 is out of range and yields null.
    EXPECT_EQ(level.GetMovement(0), nullptr);
}

TEST(propTap, BandsByCarsStillParked) {
    const propTap steps(40, 30, 25, 20, 15, 10);
    // Each row is cars parked, amount, band. A band includes its lower limit: 80 still gives 40 in
    // band 1, while 79 gives 30 in band 2. Below 30 the band is 0, not 6.
    const std::tuple<int, int, int> cases[] = {
        {150, 40, 1}, {85, 40, 1}, {80, 40, 1}, {79, 30, 2}, {60, 30, 2}, {59, 25, 3}, {50, 25, 3},
        {49, 20, 4},  {40, 20, 4}, {39, 15, 5}, {30, 15, 5}, {29, 10, 0}, {1, 10, 0},  {0, 10, 0},
    };
    for (const auto& [parked, amount, band] : cases) {
        EXPECT_EQ(steps.getCount(parked), amount) << parked;
        EXPECT_EQ(steps.getCountRange(parked), band) << parked;
    }
    EXPECT_EQ(propTap(), propTap(200, 150, 150, 150, 150, 150));
}

TEST(GameConfigurations, PropertiesReadTheFields) {
    GameConfigurations config;
    config.maxSpeed = 30;
    config.acceleration = 60;
    config.collisionData = {{2, 0.1f, 8.0f}, {5, 0.2f, 0.0f}};
    EXPECT_FLOAT_EQ(config.MaxSpeed(), 30);
    EXPECT_FLOAT_EQ(config.Acceleration(), 60);
    ASSERT_EQ(config.CollisionData().size(), 2u);
    EXPECT_EQ(config.CollisionData()[1].easeFunction, 5);
}
