#pragma once
// Reads a font a part at a time: first its metrics file, then the layout in it, then each band of rows of its
// atlas (the baker can cut the atlas into bands, each a PNG of its own, listed in the metrics from the top).
// Decoding the whole atlas at once is the longest thing a page's start does, so a start can give each part a
// task of its own; Font::Load reads every part in one go.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Font;

class FontReader {
public:
    explicit FontReader(std::string metricsPath);

    // Reads the next part; false when it is missing or broken (logged), which ends the reading.
    bool ReadNext();
    // Every part is read, or one failed.
    bool done() const { return failed_ || (font_ && nextBand_ == bands_.size()); }
    // The font once every part is read; null before that and after a failure.
    std::shared_ptr<Font> font() const;

private:
    struct Band {
        std::string path;
        int rows = 0;
    };

    bool ReadMetricsFile();
    bool ReadMetrics();
    bool ReadBand();
    bool Fail(const std::string& why);

    std::string metricsPath_;
    std::optional<nlohmann::json> metrics_;  // the file's parse, until the font is made from it
    std::shared_ptr<Font> font_;             // from the metrics; its atlas is set when the last band is in
    bool coverage_ = true;                   // one channel of coverage per texel, or else white and alpha
    std::vector<Band> bands_;
    std::size_t nextBand_ = 0;          // bands read, from the bottom
    std::vector<std::uint8_t> pixels_;  // the atlas's rows read so far, bottom-up
    bool failed_ = false;
};
