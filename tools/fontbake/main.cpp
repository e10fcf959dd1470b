// fontbake: bakes the glyphs the game's texts use into one atlas for the canvas's Font.
//
//   fontbake --out-dir DIR [--charset FILE] [--icons FILE] [--scan DIR]... [--size PX]
//            [--cjk FONT.ttc] [--face "Noto Sans CJK SC"] [--icon-font FONT.ttf] [--name ui_font] [--bands N]
//
// The characters are ASCII, every character of the charset file (lines starting with '#' are comments) and
// every non-ASCII character inside the string literals of the .cpp, .h and .json files under each scanned
// folder, so a new Chinese text in the code is baked without touching the list. Each is taken from Noto Sans
// CJK (the face named by --face inside the .ttc collection) or, failing that, from Font Awesome; icons are
// named in the icons file. Writes DIR/NAME.png (one channel: coverage) and DIR/NAME.json (pixel metrics at
// the em size --size, the layout Font::FromMetrics reads). With --bands N the atlas is cut into N bands of
// rows, DIR/NAME.0.png to DIR/NAME.<N-1>.png from the top, which a reader can decode one at a time. Files
// whose bytes would not change are left untouched, so the build does not redo what depends on them.
//
// The program uses nothing of the engine: web builds compile it on their own with the host compiler.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

// zlib's deflate at its best packs the atlas a fifth smaller than the writer's own.
#include <zlib.h>
namespace {
unsigned char* DeflateBest(unsigned char* data, int length, int* outLength, int) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out && compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) == Z_OK) {
        *outLength = static_cast<int>(size);
        return out;
    }
    std::free(out);
    return nullptr;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS DeflateBest

#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "../../src/engine/core/ProgramUsage.h"  // by its path: the web build compiles this file alone

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 1;  // transparent texels around each glyph, so filtering never bleeds
constexpr int kAtlasWidth = 1024;
constexpr int kCoverageLevels = 12;

unsigned char QuantisedCoverage(unsigned char alpha) {
    const int step = std::lround(alpha * (kCoverageLevels - 1) / 255.0);
    return static_cast<unsigned char>(step * 255 / (kCoverageLevels - 1));
}

constexpr const char* kUsage =
    "usage: fontbake --out-dir DIR [--charset FILE] [--icons FILE] [--scan DIR]... [--size PX]\n"
    "                [--cjk FONT.ttc] [--face \"Noto Sans CJK SC\"] [--icon-font FONT.ttf] [--name ui_font]\n"
    "                [--bands N]\n";

struct Options {
    fs::path outDir;
    std::string name = "ui_font";
    int bands = 1;
    fs::path charset;
    fs::path icons;
    std::vector<fs::path> scan;
    float size = 48.0f;
    fs::path cjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string face = "Noto Sans CJK SC";
    fs::path iconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
};

// Ends the program from any depth, so callers need no error returns. std::exit does not unwind the
// stack, so the callers' local objects are not destroyed.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "fontbake: " << message << "\n";
    std::exit(1);
}

// Binary mode keeps the bytes exactly as stored, which the font data needs. An empty file gives an
// empty string; one that cannot be opened ends the program.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes only when the bytes differ from what is there.
void WriteIfChanged(const fs::path& path, const std::string& bytes) {
    // If the existence check itself fails, the file counts as absent and the write goes ahead.
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == bytes) return;
    }
    // The new bytes go to a neighbouring file that is then renamed over the target, so a write
    // that fails leaves the old file as it was.
    const fs::path temp = path.string() + ".tmp";
    {
        // The stream has its own block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) Fail("cannot write " + temp.string());
    }
    fs::rename(temp, path, ec);
    if (ec) Fail("cannot replace " + path.string() + ": " + ec.message());
}

// UTF-8 to code points; malformed bytes are skipped (the baker only needs the valid characters).
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx
        // is 3 and 11110xxx is 4. Any other byte, such as a stray continuation byte, gives 0.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut short by the end of the string is skipped like a bad byte. Testing this
        // here keeps s[i + k] in range below.
        if (length == 0 || i + length > s.size()) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte; each further byte adds six. For E4 B8 AD the
        // value goes 0x4, then 0x138, then 0x4E2D.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            valid = valid && (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (valid) out.push_back(c);
        // After a malformed sequence only its first byte is skipped, so a valid character starting
        // inside it is still found.
        i += valid ? length : 1;
    }
    return out;
}

// Every character of a line counts, so they can stand side by side without separators. A line is a
// comment only if '#' is its very first character.
void AddCharset(const fs::path& path, std::set<char32_t>& chars) {
    std::istringstream in(ReadBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        // The limit drops control characters, among them the carriage return that getline leaves
        // at the end of a CRLF line.
        for (char32_t c : DecodeUtf8(line))
            if (c >= 0x20) chars.insert(c);
    }
}

// The non-ASCII characters of string literals: "..." with escapes (\uXXXX, \UXXXXXXXX) and R"d(...)d";
// comments and character literals are skipped.
void AddLiterals(const std::string& src, std::set<char32_t>& chars) {
    // The scan position. Each branch moves it past a whole comment or literal, so a quote inside a
    // comment or a // inside a string starts nothing of its own.
    std::size_t i = 0;
    // ASCII is left out because main adds the printable range in any case.
    const auto take = [&](const std::string& literal) {
        for (char32_t c : DecodeUtf8(literal))
            if (c >= 0x80) chars.insert(c);
    };
    while (i < src.size()) {
        // compare shortens the range at the end of the text, so these two-character tests also
        // work on the last character.
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) return;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) return;
            i += 2;
        } else if (src.compare(i, 2, "R\"") == 0) {
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos) return;
            // The text between the quote and the parenthesis is repeated at the end: R"x(...)x"
            // closes only at )x", and a plain )" inside it does not count.
            std::string end(1, ')');
            end.append(src, i + 2, open - i - 2);
            end.push_back('"');
            const std::size_t close = src.find(end, open + 1);
            if (close == std::string::npos) return;
            take(src.substr(open + 1, close - open - 1));
            i = close + end.size();
        } else if (src[i] == '\'' || src[i] == '"') {
            const char quote = src[i++];
            std::string literal;
            // A line end stops the literal as well, so a lone quote cannot swallow the rest of the
            // file.
            while (i < src.size() && src[i] != quote && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    const char e = src[i + 1];
                    const int digits = e == 'u' ? 4 : e == 'U' ? 8 : 0;
                    if (digits && i + 2 + digits <= src.size()) {
                        const char32_t c = std::strtoul(src.substr(i + 2, digits).c_str(), nullptr, 16);
                        if (c >= 0x80) chars.insert(c);
                        i += 2 + digits;
                    } else {
                        i += 2;
                    }
                    continue;
                }
                literal += src[i++];
            }
            // Single quotes are parsed the same way so that '"' does not open a string, but the
            // text between them is dropped.
            if (quote == '"') take(literal);
            // Steps over the closing quote, or over the line end that cut the literal short.
            ++i;
        } else {
            ++i;
        }
    }
}

void AddScanned(const fs::path& dir, std::set<char32_t>& chars) {
    std::error_code ec;
    // A mistyped folder ends the run; otherwise the atlas would merely lack that folder's
    // characters.
    if (!fs::is_directory(dir, ec)) Fail("no folder " + dir.string() + " to scan");
    // The order in which files are visited has no effect on the output, because chars is a sorted
    // set.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".json"))
            AddLiterals(ReadBytes(entry.path()), chars);
    }
}

// The code is hexadecimal, with or without 0x, and anything after it on the line is ignored. A
// name given twice keeps its last code.
std::map<std::string, char32_t> ReadIcons(const fs::path& path) {
    std::map<std::string, char32_t> icons;
    std::istringstream in(ReadBytes(path));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Comment and blank lines are counted too, so the message gives the line number an editor
        // shows.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, hex;
        if (!(fields >> name >> hex))
            Fail(path.string() + ":" + std::to_string(number) + ": expected a name and a code");
        icons[name] = static_cast<char32_t>(std::strtoul(hex.c_str(), nullptr, 16));
    }
    return icons;
}

// info keeps a pointer into bytes and not a copy, so after OpenFont the string must not change and
// the struct must not be copied or moved. That is why OpenFont fills a struct owned by its caller.
struct LoadedFont {
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

// The UTF-16BE family name of a face (name id 1, Windows Unicode), as ASCII.
std::string FamilyName(const stbtt_fontinfo& info) {
    int length = 0;
    const char* name = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                               STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 1);
    std::string ascii;
    // Each character is two bytes with the high one first, so starting at 1 and stepping by 2
    // keeps the low bytes: 00 4E 00 6F becomes "No". A face without this entry gives null and so
    // an empty name.
    for (int i = 1; name && i < length; i += 2) ascii += name[i];
    return ascii;
}

void OpenFont(const fs::path& path, const std::string& face, float size, LoadedFont& font) {
    font.bytes = ReadBytes(path);
    const auto* data = reinterpret_cast<const unsigned char*>(font.bytes.data());
    // At least one index is tried; data that is no font is then skipped by the offset check and
    // ends in the failure below.
    const int faces = std::max(1, stbtt_GetNumberOfFonts(data));
    for (int index = 0; index < faces; ++index) {
        const int offset = stbtt_GetFontOffsetForIndex(data, index);
        if (offset < 0 || !stbtt_InitFont(&font.info, data, offset)) continue;
        // An empty name takes the first face that loads, which is how the icon font is opened.
        if (face.empty() || FamilyName(font.info) == face) {
            // Scales so that one em becomes size pixels, whatever the font's ascent and descent,
            // so that both fonts share one em size.
            font.scale = stbtt_ScaleForMappingEmToPixels(&font.info, size);
            return;
        }
    }
    Fail(path.string() + (face.empty() ? " is not a font" : " has no face named '" + face + "'"));
}

// A picture to be placed in the atlas, with its metrics in pixels. The offsets lead from the pen
// position on the baseline to the left and lower edges of the padded picture, with y pointing up.
// A width of 0 means there is nothing to place.
struct Bitmap {
    char32_t code = 0;
    int width = 0, height = 0;  // with padding
    std::vector<unsigned char> alpha;
    float offsetX = 0, offsetY = 0, advance = 0;
    int x = 0, y = 0;  // place in the atlas
};

Bitmap Rasterise(const LoadedFont& font, int glyph, char32_t code) {
    Bitmap b;
    b.code = code;
    int advance = 0, bearing = 0;
    // bearing is not used further, because x0 of the bitmap box already includes it.
    stbtt_GetGlyphHMetrics(&font.info, glyph, &advance, &bearing);
    b.advance = advance * font.scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&font.info, glyph, font.scale, font.scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return b;  // blank: only an advance
    const int w = x1 - x0, h = y1 - y0;
    b.width = w + 2 * kPadding;
    b.height = h + 2 * kPadding;
    b.alpha.assign(static_cast<std::size_t>(b.width) * b.height, 0);
    // Drawing starts one row and one column in and uses the padded width as its stride, which
    // leaves the zeroed border untouched on all four sides.
    stbtt_MakeGlyphBitmap(&font.info, b.alpha.data() + kPadding * b.width + kPadding, w, h, b.width, font.scale,
                          font.scale, glyph);
    b.offsetX = static_cast<float>(x0 - kPadding);
    // stb_truetype counts y downwards, so y1 is the lower edge and its sign is turned. A glyph
    // reaching 10 pixels below the baseline has y1 = 10 and gets -11 with the padding.
    b.offsetY = static_cast<float>(-y1 - kPadding);
    return b;
}

// A hollow square one em wide: what a character the atlas lacks looks like.
Bitmap BoxGlyph(float size) {
    Bitmap b;
    // At 48 pixels the side is round(33.6) = 34 and the stroke 3, so the padded picture is 36
    // wide. The left gap of 7.2 leaves 6.8 on the right within the advance of 48.
    const int side = static_cast<int>(std::round(size * 0.7f));
    const int stroke = std::max(1, static_cast<int>(std::round(size / 16.0f)));
    b.width = b.height = side + 2 * kPadding;
    b.alpha.assign(static_cast<std::size_t>(b.width) * b.height, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (x < stroke || y < stroke || x >= side - stroke || y >= side - stroke)
                b.alpha[(y + kPadding) * b.width + x + kPadding] = 255;
    b.offsetX = size * 0.15f - kPadding;
    b.offsetY = -kPadding;
    b.advance = size;
    return b;
}

// Solid and without transparent padding. The metrics name only its inner 2 by 2 texels, so
// filtering at their edge still meets white.
Bitmap WhitePatch() {
    Bitmap b;
    b.width = b.height = 4;
    b.alpha.assign(16, 255);
    return b;
}

// Shelves from the top, tallest first; returns the atlas height used.
int Pack(std::vector<Bitmap*>& bitmaps) {
    // Equal heights are ordered by code because std::sort keeps no order of its own among equals.
    // A fixed order gives the same atlas bytes for the same input, which WriteIfChanged relies on
    // to leave files alone.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap* a, const Bitmap* b) {
        return a->height != b->height ? a->height > b->height : a->code < b->code;
    });
    int x = 0, y = 0, shelf = 0;
    for (Bitmap* b : bitmaps) {
        if (b->width > kAtlasWidth) Fail("a glyph is wider than the atlas; use a smaller --size");
        // With widths 500, 400 and 200, the third would start at 902 and end at 1102, beyond 1024,
        // so it opens a new shelf one texel below the last.
        if (x + b->width > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        b->x = x;
        b->y = y;
        x += b->width + 1;
        shelf = std::max(shelf, b->height);
    }
    // Rounds up to a multiple of four: a used height of 101 becomes 104, and 100 stays 100.
    return (y + shelf + 3) / 4 * 4;
}

// Callback for stb_image_write, which may deliver the PNG in pieces. context is the string that
// collects them, so the finished bytes can be compared before the file is touched.
void AppendPng(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// At least four digits, padded with zeros, as in U+00B7; longer codes such as U+1F600 keep all of
// theirs.
std::string CodeName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// The atlas's rows cut into the bands the options ask for, each a PNG of its own, listed in `atlas` as
// {"file", "rows"} from the top; the bytes of all the PNGs.
std::size_t WriteBands(const Options& options, const std::vector<unsigned char>& pixels, int height,
                       nlohmann::json& atlas) {
    if (options.bands > height) Fail("--bands asks for more bands than the atlas has rows");
    stbi_write_force_png_filter = 0;  // no filter: glyph coverage deflates best as it is
    atlas["bands"] = nlohmann::json::array();
    std::size_t bytes = 0;
    int top = 0;
    for (int band = 0; band < options.bands; ++band) {
        const int rows = (height * (band + 1)) / options.bands - top;
        const std::string file =
            options.bands == 1 ? options.name + ".png" : options.name + "." + std::to_string(band) + ".png";
        std::string png;
        if (!stbi_write_png_to_func(AppendPng, &png, kAtlasWidth, rows, 1,
                                    pixels.data() + static_cast<std::size_t>(top) * kAtlasWidth, kAtlasWidth))
            Fail("cannot encode the atlas");
        WriteIfChanged(options.outDir / file, png);
        atlas["bands"].push_back({{"file", file}, {"rows", rows}});
        bytes += png.size();
        top += rows;
    }
    return bytes;
}

// Values are identified by position alone, so their order is part of the metrics format and cannot
// change without its reader.
nlohmann::json GlyphEntry(const Bitmap& b) {
    return {b.x, b.y, b.width, b.height, b.offsetX, b.offsetY, b.advance};
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    if (ProgramUsage::AsksForHelp(argc, argv)) std::exit(ProgramUsage::Help(kUsage));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) std::exit(ProgramUsage::Refuse("fontbake", "missing value after " + arg, kUsage));
        const std::string value = argv[++i];
        if (arg == "--out-dir")
            o.outDir = value;
        else if (arg == "--name")
            o.name = value;
        else if (arg == "--charset")
            o.charset = value;
        else if (arg == "--icons")
            o.icons = value;
        else if (arg == "--scan")
            o.scan.emplace_back(value);
        else if (arg == "--size")
            o.size = std::strtof(value.c_str(), nullptr);
        else if (arg == "--cjk")
            o.cjkFont = value;
        else if (arg == "--face")
            o.face = value;
        else if (arg == "--icon-font")
            o.iconFont = value;
        else if (arg == "--bands")
            o.bands = std::atoi(value.c_str());
        else
            std::exit(ProgramUsage::Refuse("fontbake", "unknown option " + arg, kUsage));
    }
    if (o.outDir.empty()) Fail("--out-dir is required");
    if (!(o.size >= 8.0f && o.size <= 256.0f)) Fail("--size must be between 8 and 256 pixels");
    if (o.bands < 1 || o.bands > 64) Fail("--bands must be between 1 and 64");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    std::set<char32_t> chars;
    for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
    if (!options.charset.empty()) AddCharset(options.charset, chars);
    for (const fs::path& dir : options.scan) AddScanned(dir, chars);
    const std::map<std::string, char32_t> icons =
        options.icons.empty() ? std::map<std::string, char32_t>{} : ReadIcons(options.icons);
    for (const auto& [name, code] : icons) chars.insert(code);

    LoadedFont cjk, iconFont;
    OpenFont(options.cjkFont, options.face, options.size, cjk);
    OpenFont(options.iconFont, "", options.size, iconFont);

    std::vector<Bitmap> glyphs;
    std::vector<std::string> missing;
    for (char32_t c : chars) {
        if (const int g = stbtt_FindGlyphIndex(&cjk.info, static_cast<int>(c)))
            glyphs.push_back(Rasterise(cjk, g, c));
        else if (const int i = stbtt_FindGlyphIndex(&iconFont.info, static_cast<int>(c)))
            glyphs.push_back(Rasterise(iconFont, i, c));
        else
            missing.push_back(CodeName(c));
    }
    for (const auto& [name, code] : icons)
        if (!stbtt_FindGlyphIndex(&iconFont.info, static_cast<int>(code)))
            Fail("icon '" + name + "' is not in the icon font");

    Bitmap box = BoxGlyph(options.size), white = WhitePatch();
    std::vector<Bitmap*> placed{&box, &white};
    for (Bitmap& b : glyphs)
        if (b.width > 0) placed.push_back(&b);
    const int height = Pack(placed);

    // One channel of coverage: the glyphs are white, so a colour channel would only repeat 255 (and the
    // download would carry it). Twelve levels of coverage smooth an edge as well as 256 do (a
    // glyph's edge is a pixel or two wide), and deflate packs them in 60 % of the bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasWidth) * height, 0);
    for (const Bitmap* b : placed)
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x)
                pixels[(static_cast<std::size_t>(b->y) + y) * kAtlasWidth + b->x + x] =
                    QuantisedCoverage(b->alpha[y * b->width + x]);

    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&cjk.info, &ascent, &descent, &lineGap);
    nlohmann::json metrics = {
        {"format", 1},
        {"pixelSize", options.size},
        {"ascent", ascent * cjk.scale},
        {"descent", descent * cjk.scale},
        {"lineHeight", (ascent - descent + lineGap) * cjk.scale},
        {"atlas", {{"width", kAtlasWidth}, {"height", height}, {"channels", 1}}},
        {"box", GlyphEntry(box)},
        {"white", {white.x + 1, white.y + 1, 2, 2}},
    };
    nlohmann::json list = nlohmann::json::array();
    for (const Bitmap& b : glyphs) {
        nlohmann::json entry = GlyphEntry(b);
        entry.insert(entry.begin(), static_cast<unsigned>(b.code));
        list.push_back(entry);
    }
    metrics["glyphs"] = list;
    nlohmann::json iconNames = nlohmann::json::object();
    for (const auto& [name, code] : icons) iconNames[name] = static_cast<unsigned>(code);
    metrics["icons"] = iconNames;

    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    const std::size_t atlasBytes = WriteBands(options, pixels, height, metrics["atlas"]);
    WriteIfChanged(options.outDir / (options.name + ".json"), metrics.dump() + "\n");

    std::cout << "fontbake: " << glyphs.size() << " glyphs at " << options.size << " px in a " << kAtlasWidth
              << " x " << height << " atlas (" << atlasBytes / 1024 << " KiB in " << options.bands << " band"
              << (options.bands > 1 ? "s" : "") << ")";
    std::cout << "\n";
    if (!missing.empty()) {
        std::cerr << "fontbake: warning: in neither font, left out:";
        for (const std::string& code : missing) std::cerr << " " << code;
        std::cerr << "\n";
    }
    return 0;
}
