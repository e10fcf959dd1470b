#include <gtest/gtest.h>

#include <cmath>

#include "art/IconArt.h"
#include "art/SpriteArt.h"

namespace {

bool CornersClear(const PixelImage& image) {
    const int w = image.width - 1, h = image.height - 1;
    return image.AlphaAt(0, 0) == 0 && image.AlphaAt(w, 0) == 0 && image.AlphaAt(0, h) == 0 &&
           image.AlphaAt(w, h) == 0;
}

// Rows between the bottom and top borders are identical, and so are columns between left and right:
// stretching the middle of a nine-slice repeats pixels that are all the same.
void ExpectNineSliceable(const NineSlice& s) {
    const PixelImage& im = s.image;
    ASSERT_LT(s.left + s.right, im.width);
    ASSERT_LT(s.bottom + s.top, im.height);
    for (int y = s.bottom; y < im.height - s.top; ++y)
        for (int x = 0; x < im.width; ++x)
            ASSERT_EQ(im.At(x, y), im.At(x, s.bottom)) << "row " << y << " column " << x;
    for (int x = s.left; x < im.width - s.right; ++x)
        for (int y = 0; y < im.height; ++y)
            ASSERT_EQ(im.At(x, y), im.At(s.left, y)) << "column " << x << " row " << y;
}

int PartialAlphaPixels(const PixelImage& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += image.AlphaAt(x, y) > 10 && image.AlphaAt(x, y) < 245;
    return n;
}

}  // namespace

TEST(SpriteArt, PanelsAndButtonsAreRoundedNineSlices) {
    const NineSlice panel = SpriteArt::Panel({128, 96}, PanelStyle{Color(1, 1, 1, 1), Color(0, 0, 0, 1), 24, 4});
    const NineSlice button = SpriteArt::Button({160, 80}, Color(0.2f, 0.8f, 0.4f, 1));
    const NineSlice panel2x =
        SpriteArt::Panel({256, 192}, PanelStyle{Color(1, 1, 1, 1), Color(0, 0, 0, 1), 48, 8});
    for (const NineSlice* s : {&panel, &button, &panel2x}) {
        EXPECT_TRUE(CornersClear(s->image));
        EXPECT_EQ(s->image.AlphaAt(s->image.width / 2, s->image.height / 2), 255);
        EXPECT_GT(PartialAlphaPixels(s->image), 0);  // anti-aliased rim
        ExpectNineSliceable(*s);
    }
    EXPECT_EQ(panel.image.width, 128);
    EXPECT_EQ(panel.image.height, 96);
    EXPECT_EQ(button.image.width, 160);
    // The panel's border colour rims its fill; the button's lip sits below its face.
    EXPECT_EQ(panel.image.At(64, 2), Color(0, 0, 0, 1));
    EXPECT_EQ(panel.image.At(64, 48), Color(1, 1, 1, 1));
    EXPECT_GT(button.bottom, button.top);
    EXPECT_LT(glm::length(Vector3(button.image.At(80, 6))), glm::length(Vector3(button.image.At(80, 40))));
}

TEST(SpriteArt, CircleAndShadow) {
    const PixelImage circle = SpriteArt::Circle(64, Color(1, 0.2f, 0.3f, 1));
    ASSERT_EQ(circle.width, 64);
    EXPECT_TRUE(CornersClear(circle));
    EXPECT_EQ(circle.AlphaAt(32, 32), 255);
    EXPECT_EQ(circle.AlphaAt(32, 1), circle.AlphaAt(1, 32));  // round, not squashed
    EXPECT_GT(PartialAlphaPixels(circle), 40);
    // Clear pixels next to the edge carry the circle's colour, so filtering shows no dark fringe.
    const Color fringe = circle.At(32, 0);
    EXPECT_EQ(circle.AlphaAt(32, 0), 0);
    EXPECT_GT(fringe.x, 0.9f);

    const NineSlice shadow = SpriteArt::SoftShadow({120, 100}, 16, 10, 0.4f);
    EXPECT_TRUE(CornersClear(shadow.image));
    EXPECT_NEAR(shadow.image.AlphaAt(60, 50), 102, 2);  // the stated opacity in the middle
    ExpectNineSliceable(shadow);
    // Alpha rises smoothly from the rim inward.
    int previous = -1;
    for (int x = 0; x < 60; ++x) {
        EXPECT_GE(shadow.image.AlphaAt(x, 50), previous);
        previous = shadow.image.AlphaAt(x, 50);
    }
}

TEST(IconArt, EveryIconIsACrispDistinctGlyph) {
    std::vector<PixelImage> small;
    for (int i = 0; i < IconArt::kIconCount; ++i) {
        const Icon icon = static_cast<Icon>(i);
        SCOPED_TRACE(IconArt::Name(icon));
        const PixelImage at1x = IconArt::Draw(icon, 64), at2x = IconArt::Draw(icon, 128);
        ASSERT_EQ(at1x.width, 64);
        ASSERT_EQ(at1x.height, 64);
        ASSERT_EQ(at2x.width, 128);
        EXPECT_TRUE(CornersClear(at1x));
        int visible = 0;  // half-opaque or more: the see-through car counts too
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) visible += at1x.AlphaAt(x, y) > 120;
        EXPECT_GT(visible, 64 * 64 / 8);  // a bold glyph, not a wisp
        EXPECT_GT(PartialAlphaPixels(at1x), 20);
        // The 2× icon, averaged down, is the 1× icon: the same drawing at both sizes.
        double difference = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int down = (at2x.AlphaAt(2 * x, 2 * y) + at2x.AlphaAt(2 * x + 1, 2 * y) +
                                  at2x.AlphaAt(2 * x, 2 * y + 1) + at2x.AlphaAt(2 * x + 1, 2 * y + 1)) /
                                 4;
                difference += std::abs(down - at1x.AlphaAt(x, y));
            }
        EXPECT_LT(difference / (64 * 64), 6.0);
        for (std::size_t j = 0; j < small.size(); ++j) {
            double d = 0;
            for (std::size_t k = 0; k < at1x.rgba.size(); ++k) d += std::abs(at1x.rgba[k] - small[j].rgba[k]);
            EXPECT_GT(d / at1x.rgba.size(), 4.0) << "looks like " << IconArt::Name(static_cast<Icon>(j));
        }
        small.push_back(at1x);
    }
    EXPECT_EQ(IconArt::PropIcon(0), Icon::AddSteps);
    EXPECT_EQ(IconArt::PropIcon(4), Icon::TransparentCar);
    EXPECT_EQ(IconArt::PropIcon(9), Icon::AddSteps);
}

TEST(IconArt, OddSizesNeverFail) {
    EXPECT_EQ(IconArt::Draw(Icon::Star, 0).width, 1);
    EXPECT_EQ(IconArt::Draw(Icon::Star, -5).height, 1);
    EXPECT_EQ(IconArt::Draw(Icon::Count, 16).width, 16);
    EXPECT_STREQ(IconArt::Name(Icon::Count), "Unknown");
    EXPECT_EQ(SpriteArt::Panel({0, 0}, PanelStyle{}).image.width, 1);
    EXPECT_TRUE(PixelImage(-3, 4).empty());
}

namespace {

// The share of an image's pixels within a small distance of a colour (alpha ignored).
double ShareOf(const PixelImage& image, Color colour) {
    int near = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (glm::length(Vector3(image.At(x, y)) - Vector3(colour)) < 0.12f) ++near;
    return static_cast<double>(near) / (image.width * image.height);
}

}  // namespace

// A shop picture shows the skin: a car wears its paint (and a stripe of its trim), a lot its ground under its
// sky; two skins never look alike, and neither is one flat swatch.
TEST(IconArt, SkinPicturesShowTheSkinsColours) {
    const IconArt::SkinLook red{false, {0.9f, 0.22f, 0.25f, 1}, {1, 1, 1, 1}};
    const IconArt::SkinLook teal{false, {0.22f, 0.66f, 0.64f, 1}, {0.98f, 0.9f, 0.7f, 1}};
    const IconArt::SkinLook dusk{true, {0.42f, 0.32f, 0.55f, 1}, {1.0f, 0.6f, 0.3f, 1}};
    for (const IconArt::SkinLook& look : {red, teal, dusk}) {
        const PixelImage picture = IconArt::SkinPicture(look, 150);
        ASSERT_EQ(picture.width, 150);
        EXPECT_EQ(picture.height, 110);
        EXPECT_GT(ShareOf(picture, look.paint), 0.04) << "the paint or ground";
        EXPECT_GT(ShareOf(picture, look.trim), 0.005) << "the trim or sky";
        EXPECT_LT(ShareOf(picture, look.paint), 0.6) << "a swatch, not a picture";
    }
    EXPECT_LT(ShareOf(IconArt::SkinPicture(red, 150), teal.paint), 0.005);
}
