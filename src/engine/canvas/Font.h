#pragma once
// A bitmap font: an atlas of glyph coverage baked at build time (tools/fontbake) from the system's Noto Sans
// CJK and Font Awesome, with metrics in a JSON file beside it. Metrics are in pixels of the baked size; a
// label scales them by fontSize / pixelSize. A code point the atlas lacks draws the atlas's box glyph, and
// the first time each one is met it is logged, so a missing character is seen without flooding the log.
//
// The game's default font is loaded on first use from the build's font folder unless the app set one.

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/canvas/Rect.h"

class Texture;

struct Glyph {
    // Texels of the atlas (y down from the first row); empty for blank glyphs such as the space.
    Rect atlas;
    // From the pen position on the baseline to the lower-left corner of the glyph's box, y up.
    Vector2 offset{0.0f};
    float advance = 0.0f;
};

class Font {
public:
    static constexpr const char* kDefaultFile = "ui_font.json";

    // Reads the metrics and the atlas's bands they name (FontReader, all parts at once). Logs and returns null
    // when any is missing or broken.
    static std::shared_ptr<Font> Load(const std::string& metricsPath);
    // From metrics alone (no pixels), for layout without drawing; null with the reason in error.
    static std::shared_ptr<Font> FromMetrics(const nlohmann::json& metrics, std::string& error);

    // The app's font, or else the build's baked one; null (with one error logged) when neither is there.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);
    // The metrics file of the build's baked font; empty when this build has none.
    static std::string BakedMetricsPath();

    float pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }
    Vector2 atlasSize() const { return atlasSize_; }

    bool HasGlyph(char32_t codepoint) const { return glyphs_.count(codepoint) > 0; }
    // The glyph, or the box for a code point the atlas lacks (logged once per code point).
    const Glyph& GetGlyph(char32_t codepoint) const;
    // Texels of an opaque white patch of the atlas, for plain-colour quads drawn with the font's texture.
    Rect whiteTexels() const { return white_; }
    // A named icon of the icon font as UTF-8, or empty for an unknown name.
    std::string Icon(std::string_view name) const;

    // The atlas (white, coverage in alpha); null for a font made from metrics alone.
    const Texture* texture() const { return texture_.get(); }

private:
    friend class FontReader;  // sets the atlas once its last band is read

    float pixelSize_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 1.0f;
    Vector2 atlasSize_{1.0f};
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph box_;
    Rect white_;
    std::unordered_map<std::string, char32_t> icons_;
    std::shared_ptr<Texture> texture_;
    mutable std::set<char32_t> reported_;
};
