/*
 * Checks that a submitted rank value is not counted at the call but once the next frame has been
 * advanced.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "progression/RankManager.h"

TEST(RankManager, ASubmissionEndsAtTheEndOfItsFrame) {
    HeadlessRunner runner;
    auto* rank = GameObject::Create("RankManager")->AddComponent<RankManager>();
    rank->SetImRankData("42");
    EXPECT_EQ(rank->submissions(), 0);
    runner.AdvanceFrames(1);
    EXPECT_EQ(rank->submissions(), 1);
}
