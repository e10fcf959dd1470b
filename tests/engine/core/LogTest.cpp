/*
 * Checks that a capture takes log entries of each level while it lives and hands back the earlier
 * sink afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesEveryLevelAndRestoresPreviousSink) {
    std::vector<LogEntry> outer;
    Log::SetSink([&](const LogEntry& e) { outer.push_back(e); });
    {
        LogCapture capture;
        Log::Info("计时器为空");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "计时器为空"));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.ContainsFragment("计时"));
        EXPECT_TRUE(outer.empty());
    }
    Log::Info("after");
    // The sink refers to the local vector, so it must be removed before that vector goes away.
    Log::SetSink({});
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].text, "after");
}
