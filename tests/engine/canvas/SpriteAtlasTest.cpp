#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

using Texel = std::array<std::uint8_t, 4>;

// A picture whose every texel tells its picture and its place apart (rows bottom-up, as Texture takes them).
struct Picture {
    int width, height, tag;
    Texel At(int x, int y) const {
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(tag), 255};
    }
    std::vector<std::uint8_t> Rgba() const {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (std::uint8_t b : At(x, y)) rgba.push_back(b);
        return rgba;
    }
};

// The texel of the sprite's page under a texture coordinate.
Texel PageTexel(const Sprite& sprite, Vector2 uv) {
    const Texture& page = *sprite.texture();
    const int x = static_cast<int>(uv.x * static_cast<float>(page.width()));
    const int y = static_cast<int>(uv.y * static_cast<float>(page.height()));
    const auto offset = (static_cast<std::size_t>(y) * page.width() + x) * 4;
    return {page.pixels()[offset], page.pixels()[offset + 1], page.pixels()[offset + 2],
            page.pixels()[offset + 3]};
}

// The texel of the sprite's page at a texel of the picture, which may lie outside it (in its frame).
Texel AtPictureTexel(const Sprite& sprite, int x, int y) {
    const Vector2 centre((static_cast<float>(x) + 0.5f) / sprite.size().x,
                         (static_cast<float>(y) + 0.5f) / sprite.size().y);
    return PageTexel(sprite, sprite.UvAt(centre));
}

}  // namespace

// Every picture reads back whole through its sprite's coordinates, after all the others were packed beside it,
// and its frame repeats its edge texels, so filtering at a sprite's edge never reaches a neighbour.
TEST(SpriteAtlas, EveryPictureReadsBackWholeAndFramedByItsOwnEdges) {
    SpriteAtlas atlas;
    std::vector<Picture> pictures;
    for (int i = 0; i < 60; ++i) pictures.push_back({20 + (i * 37) % 140, 10 + (i * 53) % 130, i});
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const Picture& p : pictures) sprites.push_back(atlas.Add(p.width, p.height, p.Rgba(), {}, "picture"));
    EXPECT_EQ(atlas.pageCount(), 1);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const Sprite& sprite = *sprites[i];
        ASSERT_EQ(sprite.texture(), sprites.front()->texture());
        ASSERT_EQ(sprite.size(), Vector2(p.width, p.height));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) ASSERT_EQ(AtPictureTexel(sprite, x, y), p.At(x, y)) << i;
        const int pad = SpriteAtlas::kPadding;
        for (int d = 1; d <= pad; ++d) {
            EXPECT_EQ(AtPictureTexel(sprite, -d, -d), p.At(0, 0)) << i;
            EXPECT_EQ(AtPictureTexel(sprite, p.width - 1 + d, p.height / 2), p.At(p.width - 1, p.height / 2)) << i;
            EXPECT_EQ(AtPictureTexel(sprite, p.width / 2, p.height - 1 + d), p.At(p.width / 2, p.height - 1)) << i;
        }
    }
}

TEST(SpriteAtlas, OpensPagesAsNeededAndGivesOversizedPicturesATextureOfTheirOwn) {
    SpriteAtlas atlas;
    const Picture quarter{SpriteAtlas::kPageSize / 2 - 2 * SpriteAtlas::kPadding,
                          SpriteAtlas::kPageSize / 2 - 2 * SpriteAtlas::kPadding, 1};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 5; ++i) sprites.push_back(atlas.Add(quarter.width, quarter.height, quarter.Rgba()));
    EXPECT_EQ(atlas.pageCount(), 2);  // four quarters fill a page exactly
    EXPECT_EQ(sprites[3]->texture(), sprites[0]->texture());
    EXPECT_NE(sprites[4]->texture(), sprites[0]->texture());
    EXPECT_EQ(sprites[4]->texture()->width(), SpriteAtlas::kPageSize);

    const Picture wide{SpriteAtlas::kPageSize, 4, 2};
    const auto own = atlas.Add(wide.width, wide.height, wide.Rgba(), {}, "wide");
    EXPECT_EQ(own->texture()->width(), wide.width);
    EXPECT_EQ(own->texture()->height(), wide.height);
    EXPECT_EQ(atlas.pageCount(), 2);

    Log::SetConsoleEnabled(false);
    const auto broken = atlas.Add(8, 8, std::vector<std::uint8_t>(10), {}, "broken");
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(broken->texture(), nullptr);  // logged; the sprite draws plain colour
}
