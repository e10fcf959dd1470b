// appicons: draws the installed game's icons with the game's own art code (IconArt::DrawAppIcon) and writes
// them as PNG files in the sizes phones ask a web app for:
//   icon-<size>.png            a rounded tile (192, 512)
//   icon-maskable-<size>.png   full bleed, for launchers that cut their own shape (192, 512)
//   apple-touch-icon.png       180, full bleed (the system rounds it)
//   icon-48.png                the page's own small icon (a tab, a bookmark)
//
//   appicons <folder>
//
// The web build runs it under Node.js at build time and ships the files beside the page.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "art/IconArt.h"
#include "engine/core/ProgramUsage.h"

namespace {

constexpr const char* kUsage = "usage: appicons <folder>\n";

// The art's rows run bottom to top; PNG rows top to bottom.
bool WritePng(const std::filesystem::path& path, const PixelImage& image) {
    const int stride = image.width * 4;
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), stride) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (ProgramUsage::AsksForHelp(argc, argv)) return ProgramUsage::Help(kUsage);
    if (argc != 2 || argv[1][0] == '-') return ProgramUsage::Refuse("appicons", "needs one folder", kUsage);
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "appicons: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    struct Entry {
        std::string name;
        int size;
        bool maskable;
    };
    const Entry entries[] = {{"icon-192.png", 192, false},         {"icon-512.png", 512, false},
                             {"icon-maskable-192.png", 192, true}, {"icon-maskable-512.png", 512, true},
                             {"apple-touch-icon.png", 180, true},  {"icon-48.png", 48, false}};
    for (const Entry& e : entries) {
        if (!WritePng(folder / e.name, IconArt::DrawAppIcon(e.size, e.maskable))) {
            std::fprintf(stderr, "appicons: cannot write %s\n", (folder / e.name).c_str());
            return 1;
        }
    }
    return 0;
}
