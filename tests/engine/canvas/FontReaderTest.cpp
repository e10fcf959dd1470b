/*
 * Checks that a font described by a JSON metrics file and PNG bands is read in steps into one
 * Font, and that damaged input ends the reading with a logged reason. The fixture builds a valid
 * font in a temporary folder and keeps the metrics as editable JSON. A test may change that JSON
 * or the band files, then calls WriteMetrics and hands the path to a FontReader. ReadNext is
 * called until done() holds, and font() is asked for the result afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/canvas/Font.h"
#include "engine/canvas/FontReader.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "support/TestFiles.h"

namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 5;

// The coverage the fixture gives every texel of the atlas's row `fromTop`.
std::uint8_t Coverage(int fromTop) { return static_cast<std::uint8_t>(40 * (fromTop + 1)); }

// An atlas of kHeight rows cut into a top band of 2 rows and a bottom band of 3, each a grey PNG.
class FontReaderTest : public ::testing::Test {
public:
    void SetUp() override {
        // The folder has to exist before WriteBand puts the PNGs into it.
        folder = NewTempFolder("font-reader");
        metrics = {{"pixelSize", 10},
                   {"ascent", 8},
                   {"descent", -2},
                   {"lineHeight", 12},
                   {"atlas",
                    {{"width", kWidth},
                     {"height", kHeight},
                     {"channels", 1},
                     {"bands", {{{"file", "top.png"}, {"rows", 2}}, {{"file", "bottom.png"}, {"rows", 3}}}}}},
                   {"box", {0, 0, 2, 2, 0, 0, 3}},
                   {"white", {0, 0, 1, 1}},
                   {"glyphs", nlohmann::json::array()}};
        WriteBand("top.png", 0, 2);
        WriteBand("bottom.png", 2, 3);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // `firstRow` is the band's first row in the atlas, counted from the top. For bottom.png (2, 3)
    // the loop appends atlas rows 4, 3, 2, that is coverages 200, 160, 120, because the capture's
    // first row is its lowest.
    void WriteBand(const std::string& file, int firstRow, int rows) {
        ScreenCapture band;
        band.width = kWidth;
        band.height = rows;
        for (int y = rows - 1; y >= 0; --y)  // capture rows count from the bottom
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t v = Coverage(firstRow + y);
                band.rgba.insert(band.rgba.end(), {v, v, v, 255});
            }
        ASSERT_TRUE(Screenshot::WritePng((folder / file).string(), band));
    }

    std::string WriteMetrics() {
        const std::string path = (folder / "font.json").string();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a reader opens it.
        std::ofstream(path) << metrics.dump();
        return path;
    }

    // Public, because the lambdas in the table of broken parts reach both members through a plain
    // FontReaderTest&, which protected access would not allow from a derived test class.
    std::filesystem::path folder;
    nlohmann::json metrics;
};

TEST_F(FontReaderTest, ReadsOnePartPerCallAndStacksTheBandsFromTheTop) {
    FontReader reader(WriteMetrics());
    int parts = 0;
    while (!reader.done()) {
        EXPECT_EQ(reader.font(), nullptr) << "a font before its last part";
        ASSERT_TRUE(reader.ReadNext());
        ++parts;
    }
    EXPECT_EQ(parts, 4) << "the file, its layout and two bands";
    const std::shared_ptr<Font> font = reader.font();
    ASSERT_TRUE(font);
    const Texture* atlas = font->texture();
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->width(), kWidth);
    ASSERT_EQ(atlas->height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {  // texture rows count from the bottom
        // Four bytes a texel, so a row takes 12 bytes. The coverage is expected in the alpha byte:
        // y = 0 is the lowest row and must hold Coverage(4) = 200.
        const std::size_t texel = static_cast<std::size_t>(y) * kWidth * 4;
        EXPECT_EQ(atlas->pixels()[texel + 3], Coverage(kHeight - 1 - y)) << "row " << y << " from the bottom";
        EXPECT_EQ(atlas->pixels()[texel], 255) << "glyphs are white";
    }
}

TEST_F(FontReaderTest, BrokenPartsEndTheReadingWithAReason) {
    const struct {
        const char* what;
        // Runs after SetUp and before WriteMetrics, so it can damage the files on disk or the JSON
        // still in memory.
        std::function<void(FontReaderTest&)> breakIt;
        const char* reason;
    } cases[] = {
        {"a band file is missing", [](FontReaderTest& t) { std::filesystem::remove(t.folder / "bottom.png"); },
         "bottom.png is missing or not a PNG"},
        {"a band is not a PNG", [](FontReaderTest& t) { std::ofstream(t.folder / "top.png") << "not a png"; },
         "top.png is missing or not a PNG"},
        {"a band's picture has other rows than listed",
         [](FontReaderTest& t) {
             // The listed rows still add up to 5, so only the comparison with the pictures (3 rows
             // against 2 listed) can catch the swap.
             t.metrics["atlas"]["bands"] = {{{"file", "bottom.png"}, {"rows", 2}},
                                            {{"file", "top.png"}, {"rows", 3}}};
         },
         "does not have the size"},
        {"the bands leave rows uncovered",
         [](FontReaderTest& t) {
             t.metrics["atlas"]["bands"] = {{{"file", "top.png"}, {"rows", 2}}};
         },
         "do not cover its 5 rows"},
        {"a band runs past the atlas", [](FontReaderTest& t) { t.metrics["atlas"]["bands"][1]["rows"] = 4; },
         "rows outside the atlas"},
        {"no bands", [](FontReaderTest& t) { t.metrics["atlas"].erase("bands"); }, "names no bands"},
        {"broken layout", [](FontReaderTest& t) { t.metrics.erase("lineHeight"); }, "lineHeight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases damage the folder and the metrics, so the fixture is rebuilt by hand for the
        // next one; otherwise an earlier fault could supply the failure.
        TearDown();
        SetUp();
        c.breakIt(*this);
        // Opened before the reader, so a reason logged by its constructor would be captured too.
        LogCapture log;
        FontReader reader(WriteMetrics());
        bool failed = false;
        // A sound font takes 4 parts; the limit of 10 keeps a reader that never finishes from
        // hanging the test. ReadNext stands left of the ||, so it still runs once `failed` is set.
        for (int part = 0; part < 10 && !reader.done(); ++part) failed = !reader.ReadNext() || failed;
        EXPECT_TRUE(failed);
        EXPECT_TRUE(reader.done());
        EXPECT_EQ(reader.font(), nullptr);
        EXPECT_TRUE(log.ContainsFragment(c.reason)) << "expected the reason: " << c.reason;
    }
}

TEST(FontReader, AMissingMetricsFileIsRefusedAndLoadGivesNoFont) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent-folder/font.json"), nullptr);
    EXPECT_TRUE(log.ContainsFragment("cannot use /nonexistent-folder/font.json"));
}

}  // namespace
