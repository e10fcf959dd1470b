/*
 * Builds fonts from JSON metrics, looks up their glyphs and icons, and keeps one default font for
 * the process. FromMetrics checks the data and fills in everything but the texture; Load runs a
 * FontReader, which calls FromMetrics and then attaches the atlas. A bad required field rejects
 * the whole font, while a bad glyph or icon entry is left out.
 */
#include "engine/canvas/Font.h"

#include <cmath>
#include <cstdio>

#include "engine/canvas/FontReader.h"
#include "engine/canvas/Utf8.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<Font> defaultFont;
// Tells a failed load from one not yet attempted, so a missing font is not loaded and logged again
// on each call to Default.
bool defaultTried = false;

// May write out even when it returns false, so callers must drop the value on failure. The finite
// check rejects numbers too large for a float, such as 1e39.
bool ReadNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
    return std::isfinite(out);
}

// [x, y, w, h] followed by more numbers; every one finite, the rectangle inside the atlas.
bool ReadRect(const nlohmann::json& entry, std::size_t first, Vector2 atlas, Rect& rect) {
    // Extra elements are allowed here because glyph entries carry more numbers after the
    // rectangle; ReadGlyph checks the exact length.
    if (!entry.is_array() || entry.size() < first + 4) return false;
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!ReadNumber(entry[first + i], v[i])) return false;
    rect = {v[0], v[1], v[2], v[3]};
    // Touching the edge is allowed: in an atlas 512 wide, x 500 with width 12 passes and width 13
    // fails. Zero sizes pass too, as blank glyphs need them.
    return v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0 && v[0] + v[2] <= atlas.x && v[1] + v[3] <= atlas.y;
}

// [x, y, w, h, offsetX, offsetY, advance] from position first on.
bool ReadGlyph(const nlohmann::json& entry, std::size_t first, Vector2 atlas, Glyph& glyph) {
    if (!ReadRect(entry, first, atlas, glyph.atlas) || entry.size() != first + 7) return false;
    return ReadNumber(entry[first + 4], glyph.offset.x) && ReadNumber(entry[first + 5], glyph.offset.y) &&
           ReadNumber(entry[first + 6], glyph.advance);
}

// Pads to at least four hex digits: 0x41 gives U+0041 and 0x1F600 gives U+1F600.
std::string CodepointName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

std::shared_ptr<Font> Font::FromMetrics(const nlohmann::json& m, std::string& error) {
    auto font = std::make_shared<Font>();
    const auto number = [&](const char* key, float& out) {
        if (m.is_object() && m.contains(key) && ReadNumber(m[key], out)) return true;
        error = std::string("'") + key + "' is missing or not a number";
        return false;
    };
    // These reads must come first: they fail on anything but a JSON object, on which the m.value
    // calls below would throw.
    if (!number("pixelSize", font->pixelSize_) || !number("ascent", font->ascent_) ||
        !number("descent", font->descent_) || !number("lineHeight", font->lineHeight_))
        return nullptr;
    if (!(font->pixelSize_ > 0.0f) || !(font->lineHeight_ > 0.0f)) {
        error = "'pixelSize' and 'lineHeight' must be positive";
        return nullptr;
    }
    // A missing key yields a null value, which then fails the type check instead of throwing.
    const nlohmann::json& atlas = m.value("atlas", nlohmann::json());
    if (!atlas.is_object() || !ReadNumber(atlas.value("width", nlohmann::json()), font->atlasSize_.x) ||
        !ReadNumber(atlas.value("height", nlohmann::json()), font->atlasSize_.y) || font->atlasSize_.x < 1 ||
        font->atlasSize_.y < 1) {
        error = "'atlas' needs a positive width and height";
        return nullptr;
    }
    // Needs the atlas size read above, since both rectangles are checked against it.
    if (!ReadGlyph(m.value("box", nlohmann::json()), 0, font->atlasSize_, font->box_) ||
        !ReadRect(m.value("white", nlohmann::json()), 0, font->atlasSize_, font->white_)) {
        error = "'box' or 'white' is missing or outside the atlas";
        return nullptr;
    }
    const nlohmann::json& glyphs = m.value("glyphs", nlohmann::json());
    if (!glyphs.is_array()) {
        error = "'glyphs' is not a list";
        return nullptr;
    }
    int broken = 0;
    for (const nlohmann::json& entry : glyphs) {
        Glyph glyph;
        // A float holds every code point exactly: the highest, 1114111, is well below 16777216,
        // where whole numbers start to be lost.
        float code = -1.0f;
        if (!entry.is_array() || entry.empty() || !ReadNumber(entry[0], code) || code < 0 || code > 0x10FFFF ||
            !ReadGlyph(entry, 1, font->atlasSize_, glyph)) {
            ++broken;
            continue;
        }
        // If a code point is listed twice, the later entry wins.
        font->glyphs_[static_cast<char32_t>(code)] = glyph;
    }
    if (broken > 0) Log::Warning("Font: " + std::to_string(broken) + " malformed glyph entries were skipped");
    // Icons are optional, and unusable entries are skipped without a warning. A code is not
    // checked against the glyphs, so an icon without one is drawn as the box.
    if (m.contains("icons") && m["icons"].is_object())
        for (const auto& [name, code] : m["icons"].items())
            if (code.is_number_unsigned() && code.get<unsigned>() <= 0x10FFFF)
                font->icons_[name] = static_cast<char32_t>(code.get<unsigned>());
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& metricsPath) {
    FontReader reader(metricsPath);
    while (!reader.done()) reader.ReadNext();
    // The loop also ends on a failure, in which case this is null.
    return reader.font();
}

std::shared_ptr<Font> Font::Default() {
    if (!defaultFont && !defaultTried) {
        defaultTried = true;
        const std::string baked = BakedMetricsPath();
        if (baked.empty())
            Log::Error("Font: no default font was set and this build has no baked font");
        else
            defaultFont = Load(baked);
    }
    return defaultFont;
}

std::string Font::BakedMetricsPath() {
#ifdef LOTESCAPE_FONT_DIR
    return std::string(LOTESCAPE_FONT_DIR) + "/" + kDefaultFile;
#else
    return {};
#endif
}

// Passing null also counts as a choice: Default then returns null and does not fall back to the
// baked font.
void Font::SetDefault(std::shared_ptr<Font> font) {
    defaultFont = std::move(font);
    defaultTried = true;
}

const Glyph& Font::GetGlyph(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // insert reports true only the first time a code point is added, which limits the warning to
    // one per font.
    if (reported_.insert(codepoint).second)
        Log::Warning("Font: no glyph for " + CodepointName(codepoint) + "; it is drawn as a box");
    return box_;
}

std::string Font::Icon(std::string_view name) const {
    auto it = icons_.find(std::string(name));
    return it == icons_.end() ? std::string() : Utf8::Encode(it->second);
}
