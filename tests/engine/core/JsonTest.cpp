/*
 * Checks that valid JSON gives readable values, and that malformed text or a missing file gives a
 * failure with a message.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"

TEST(Json, ParsesValidAndExplainsBrokenInput) {
    std::string error;
    auto ok = Json::Parse(R"({"size": {"x": 6, "y": 9}, "名": "挪车"})", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["size"]["y"], 9);
    EXPECT_EQ((*ok)["名"], "挪车");

    for (const char* bad : {"{", "{\"a\": }", "", "\xff\xfe", "[1, 2,", "nul", "1e400", "[\"\\ud800\"]"}) {
        // Emptied for each input, so a message left by the previous one cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(Json::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Json, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(Json::ReadFile("/nonexistent/level.json", error));
    EXPECT_NE(error.find("/nonexistent/level.json"), std::string::npos);
}
