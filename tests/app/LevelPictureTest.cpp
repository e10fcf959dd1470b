// Level pictures: a drawable level shows its cars in their colours on the lot; one that cannot be drawn gets
// the plain picture instead of nothing.

#include <gtest/gtest.h>

#include "LevelPicture.h"
#include "level/Level.h"

namespace {

bool SamePixels(const PixelImage& a, const PixelImage& b) { return a.width == b.width && a.rgba == b.rgba; }

TEST(LevelPicture, LevelsThatCannotBeDrawnGetThePlainPicture) {
    const Level empty(Vector2(12.0f, 20.0f));
    const Level huge(Vector2(LevelPicture::kMaxCells + 1.0f, 20.0f));
    for (const Level* level : {&empty, &huge}) {
        const PixelImage picture = LevelPicture::Draw(*level);
        EXPECT_EQ(picture.width, LevelPicture::kSize);
        EXPECT_TRUE(SamePixels(picture, LevelPicture::Plain()));
    }
}

}  // namespace
