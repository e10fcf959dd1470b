#include "engine/canvas/FontReader.h"

#include "engine/canvas/Font.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

FontReader::FontReader(std::string metricsPath) : metricsPath_(std::move(metricsPath)) {}

bool FontReader::ReadNext() {
    if (done()) return !failed_;
    if (font_) return ReadBand();
    return metrics_ ? ReadMetrics() : ReadMetricsFile();
}

std::shared_ptr<Font> FontReader::font() const { return done() && !failed_ ? font_ : nullptr; }

bool FontReader::Fail(const std::string& why) {
    Log::Error("Font: cannot use " + metricsPath_ + ": " + why);
    failed_ = true;
    font_ = nullptr;
    pixels_ = {};
    return false;
}

bool FontReader::ReadMetricsFile() {
    std::string error;
    metrics_ = Json::ReadFile(metricsPath_, error);
    return metrics_ ? true : Fail(error);
}

// The layout, and the bands of the atlas it names (paths relative to the metrics file), which must cover the
// atlas's rows exactly.
bool FontReader::ReadMetrics() {
    std::string error;
    std::shared_ptr<Font> font = Font::FromMetrics(*metrics_, error);
    if (!font) return Fail(error);
    const nlohmann::json& atlas = (*metrics_)["atlas"];
    const nlohmann::json& bands = atlas.value("bands", nlohmann::json());
    if (!bands.is_array() || bands.empty()) return Fail("the atlas names no bands");
    const std::size_t slash = metricsPath_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : metricsPath_.substr(0, slash + 1);
    const int height = static_cast<int>(font->atlasSize().y);
    int rows = 0;
    for (const nlohmann::json& band : bands) {
        const nlohmann::json& file = band.is_object() ? band.value("file", nlohmann::json()) : nlohmann::json();
        const nlohmann::json& count = band.is_object() ? band.value("rows", nlohmann::json()) : nlohmann::json();
        if (!file.is_string() || !count.is_number_integer() || count.get<int>() < 1 ||
            count.get<int>() > height - rows)
            return Fail("a band of the atlas has no file or rows outside the atlas");
        bands_.push_back({folder + file.get<std::string>(), count.get<int>()});
        rows += count.get<int>();
    }
    if (rows != height) return Fail("the atlas's bands do not cover its " + std::to_string(height) + " rows");
    // The baker writes coverage alone; an atlas of white and alpha is read as it is.
    coverage_ = atlas.value("channels", 4) == 1;
    metrics_.reset();
    pixels_.reserve(static_cast<std::size_t>(font->atlasSize().x) * height * 4);
    font_ = std::move(font);
    return true;
}

// Texture rows count from the bottom, and the bands are listed from the top: the bottom band is read first, so
// each band's rows go on top of those read before.
bool FontReader::ReadBand() {
    const Band& band = bands_[bands_.size() - 1 - nextBand_];
    const std::shared_ptr<Texture> image =
        coverage_ ? Texture::LoadCoveragePng(band.path) : Texture::LoadPng(band.path);
    if (!image) return Fail("band " + band.path + " is missing or not a PNG");
    const int width = static_cast<int>(font_->atlasSize().x);
    if (image->width() != width || image->height() != band.rows)
        return Fail(band.path + " does not have the size the metrics give");
    const std::size_t end = pixels_.size();
    pixels_.resize(end + image->pixels().size());
    std::copy(image->pixels().begin(), image->pixels().end(), pixels_.begin() + static_cast<std::ptrdiff_t>(end));
    if (++nextBand_ == bands_.size())
        font_->texture_ = Texture::FromRgba(width, static_cast<int>(font_->atlasSize().y), std::move(pixels_));
    return true;
}
