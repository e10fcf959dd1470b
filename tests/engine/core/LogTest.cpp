/*
 * Checks that a LogCapture takes over the log while it lives and that control characters arrive
 * escaped.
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
        // The capture replaces the outer sink instead of adding to it; the outer one is back when
        // the block ends.
        EXPECT_TRUE(outer.empty());
    }
    Log::Info("after");
    // The sink refers to the local `outer`, so it must be removed before that vector goes away.
    Log::SetSink({});
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].text, "after");
}

TEST(Log, ControlCharactersReachEverySinkEscaped) {
    struct Case {
        std::string text, written;
    };
    // U+009B, written \xc2\x9b, is a control character and gets escaped; U+00A0 lies just past
    // that range and stays. The text with a NUL needs its length of 7, or it would end at "nul".
    const std::vector<Case> cases = {
        {"openid\n[info] -------RequestPlatformId----------->>forged",
         "openid\\n[info] -------RequestPlatformId----------->>forged"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"a\r\tb\x7f", "a\\r\\tb\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"c1 \xc2\x9b"
         "31m \xc2\x85",
         "c1 \\u009b31m \\u0085"},
        {"计时器为空 \xc2\xa0 100%", "计时器为空 \xc2\xa0 100%"},
        {"trailing \xc2", "trailing \xc2"},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        capture.Clear();
        Log::Warning(c.text);
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.entries()[0].text, c.written);
    }
}
