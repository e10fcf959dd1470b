/*
 * Checks that JSON text and files either parse or come back empty with a usable message. Broken
 * syntax, unreadable paths and excessive nesting are covered, the last for both Parse and
 * ParseOrdered.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"

TEST(Json, ParsesValidAndExplainsBrokenInput) {
    std::string error;
    auto ok = Json::Parse(R"({"size": {"x": 6, "y": 9}, "名": "挪车"})", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["size"]["y"], 9);
    EXPECT_EQ((*ok)["名"], "挪车");

    for (const char* bad : {"{", "{\"a\": }", "", "\xff\xfe", "[1, 2,", "nul", "1e400", "[\"\\ud800\"]"}) {
        // Cleared so that a message left by the previous text cannot satisfy the check.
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

namespace {

// Repeats `open`, then `close`: Nested(2) is "[[]]". An `open` holding two brackets adds two
// levels a turn.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace

TEST(Json, NestingDeeperThanAnyFileOfOursIsRefusedBeforeParsing) {
    const std::string brackets(1000, '[');
    // The limit is inclusive: 64 levels pass, 65 do not, and 32 turns of an object holding an
    // array make exactly 64. The refused object chain has no innermost value, so getting the depth
    // message for it shows that depth is checked ahead of syntax.
    const std::pair<std::string, bool> cases[] = {
        {Nested(Json::kMaxDepth), true},
        {Nested(Json::kMaxDepth + 1), false},
        {Nested(Json::kMaxDepth + 1, "{\"a\":", "}"), false},
        {Nested(Json::kMaxDepth / 2, "{\"a\":[", "]}") + " ", true},
        {Nested(100000), false},
        {"{\"size\": " + Nested(50000) + "}", false},
        // Brackets inside strings are text, also after an escaped quote.
        {"[\"" + brackets + "\"]", true},
        {"[\"\\\"" + brackets + "\", \"\\\\\"]", true},
        // Closing brackets before any opening one do not buy depth.
        {std::string(100, ']') + Nested(Json::kMaxDepth + 1), false},
    };
    for (const auto& [text, accepted] : cases) {
        // Some texts run to 200000 characters; the trace keeps the first 80.
        SCOPED_TRACE(text.substr(0, 80));
        std::string error, orderedError;
        EXPECT_EQ(Json::Parse(text, error).has_value(), accepted) << error;
        EXPECT_EQ(Json::ParseOrdered(text, orderedError).has_value(), accepted) << orderedError;
        if (accepted) continue;
        EXPECT_NE(error.find("nested more than 64 deep"), std::string::npos) << error;
        EXPECT_EQ(error, orderedError);
    }
    std::string error;
    Json::Parse("[" + Nested(Json::kMaxDepth), error);
    // Offsets count from zero: 64 brackets fill bytes 0 to 63, and the 65th, at byte 64, is the
    // one refused.
    EXPECT_NE(error.find("(at byte 64)"), std::string::npos) << error;
}

TEST(Json, FilesThatCannotBeReadSayWhy) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lotescape-json-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string deepFile = (folder / "deep.json").string();
    std::ofstream(deepFile) << Nested(100000);

    std::string error;
    EXPECT_FALSE(Json::ReadFile(deepFile, error));
    // rfind from position 0 asks whether the message begins with this text; the byte offset may
    // follow.
    EXPECT_EQ(error.rfind(deepFile + ": arrays and objects nested more than 64 deep", 0), 0u) << error;
    EXPECT_FALSE(TextFile::Read(folder.string(), error));
    EXPECT_EQ(error, folder.string() + ": is a folder, not a file");
    std::filesystem::remove_all(folder);
}
