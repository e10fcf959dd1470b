#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

TEST(Texture, WritePixelsCopiesABlockInsideTheImageAndRefusesOthers) {
    struct Case {
        int x, y, width, height;
        std::size_t bytes;
        bool written;
    };
    const Case cases[] = {
        {1, 2, 2, 1, 8, true},    // inside
        {3, 0, 2, 1, 8, false},   // past the right edge
        {0, -1, 1, 1, 4, false},  // below the first row
        {0, 3, 1, 2, 8, false},   // past the top
        {0, 0, 2, 2, 12, false},  // too few bytes for the block
    };
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        auto texture = Texture::FromRgba(4, 4, std::vector<std::uint8_t>(64, 0));
        EXPECT_EQ(texture->WritePixels(c.x, c.y, c.width, c.height, std::vector<std::uint8_t>(c.bytes, 9)),
                  c.written)
            << c.x << "," << c.y;
        int changed = 0;
        for (std::uint8_t b : texture->pixels()) changed += b == 9;
        EXPECT_EQ(changed, c.written ? static_cast<int>(c.bytes) : 0) << c.x << "," << c.y;
    }
    // Rows are bottom-up: the block of the first case starts at the third row, second texel.
    auto texture = Texture::FromRgba(4, 4, std::vector<std::uint8_t>(64, 0));
    texture->WritePixels(1, 2, 2, 1, std::vector<std::uint8_t>(8, 9));
    EXPECT_EQ(texture->pixels()[(2 * 4 + 1) * 4], 9);
    EXPECT_EQ(texture->pixels()[(2 * 4 + 3) * 4], 0);
    Log::SetConsoleEnabled(true);
}
