// The generated challenge levels as the game reaches them: the unlocked level and the next are made first,
// then the page in view, each in slices; nothing past the reach is made or offered.

#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "level/LevelLoader.h"
#include "levelkit/EndlessChallenges.h"

namespace {

int SlicesUntilIdle(EndlessChallenges& source) {
    int slices = 0;
    while (source.Work(24)) ++slices;
    return slices;
}

}  // namespace

TEST(EndlessChallenges, TheReachableLevelsAreMadeInSlicesTheUnlockedOneFirst) {
    EndlessChallenges source(ShippedDatabase());
    const int first = ShippedDatabase().AuthoredChallengeCount();
    ASSERT_EQ(source.First(), first);
    EXPECT_EQ(source.Count(), 0) << "nothing past the authored list before it is reached";

    source.Reach(first);  // the last authored level cleared: the first generated one is unlocked
    EXPECT_EQ(source.Count(), 2);
    EXPECT_EQ(source.Get(first), nullptr) << "made in the frames' slices, not at once";
    ASSERT_TRUE(source.Work(24));
    EXPECT_EQ(source.Get(first + 1), nullptr) << "the unlocked level is made before the next";
    EXPECT_GT(SlicesUntilIdle(source), 4) << "a level takes several slices";
    ASSERT_NE(source.Get(first), nullptr);
    ASSERT_NE(source.Get(first + 1), nullptr);
    EXPECT_EQ(EndlessLevels::RecordHash(*source.Get(first), ShippedDatabase()),
              EndlessLevels::RecordHash(EndlessLevels::Make(first, ShippedDatabase())->level, ShippedDatabase()));

    source.Want(first, first + 40);  // a page in view that runs past the reach
    EXPECT_FALSE(source.Work(24)) << "nothing past the reach is made";
    EXPECT_EQ(source.MakeNow(first + 2), nullptr);

    source.Reach(first + 5);
    EXPECT_EQ(source.Count(), 7);
    ASSERT_TRUE(source.Work(24));
    const Level* now = source.MakeNow(first + 3);  // a tap before the slices got there
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(
        EndlessLevels::RecordHash(*now, ShippedDatabase()),
        EndlessLevels::RecordHash(EndlessLevels::Make(first + 3, ShippedDatabase())->level, ShippedDatabase()));
    SlicesUntilIdle(source);
    for (int n = first; n <= first + 6; ++n) EXPECT_NE(source.Get(n), nullptr) << n;

    source.Reach(3);  // a store set back: the map shrinks to the authored levels
    EXPECT_EQ(source.Count(), 0);
}
