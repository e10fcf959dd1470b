// Level pictures: a drawable level shows its cars in their colours on the lot; one that cannot be drawn gets
// the plain picture instead of nothing.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "layouts/LevelPicture.h"
#include "level/Level.h"
#include "level/LevelLoader.h"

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

TEST(LevelPicture, ShippedChallengeLevelsEachGetAPictureOfTheirOwn) {
    const auto database =
        LevelLoader::LoadDatabase(std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/database.json");
    ASSERT_TRUE(database);
    std::set<std::size_t> pictures;  // by the hash of their pixels
    for (int i = 0; i < database->ChallengeLevelsCount(); ++i) {
        const PixelImage picture = LevelPicture::Draw(*database->GetLevel(i, LevelType::challenge));
        EXPECT_FALSE(SamePixels(picture, LevelPicture::Plain())) << "challenge " << i;
        pictures.insert(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(picture.rgba.data()), picture.rgba.size())));
    }
    EXPECT_EQ(static_cast<int>(pictures.size()), database->ChallengeLevelsCount());
}

}  // namespace
