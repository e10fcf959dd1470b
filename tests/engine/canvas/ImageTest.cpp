/*
 * Checks the geometry that images and sprites produce, without drawing anything. Most tests set up
 * an image, let Populate write its quads into a vector and then measure them: corner positions,
 * texture coordinates, summed area, or whether a chosen point is covered. The area and coverage
 * helpers both rely on corners running counter-clockwise, with corner 0 at the bottom left and
 * corner 2 at the top right for upright quads. The remaining tests look at clamping, native size
 * and the mapping from texels to texture coordinates.
 */
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Texture.h"

namespace {

// Signed area by the shoelace formula, positive for counter-clockwise corners. The unit square
// sums to 2 and gives 1; a quad with a repeated corner gives the area of its triangle.
float Area(const UIQuad& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i)
        a += q.position[i].x * q.position[(i + 1) % 4].y - q.position[(i + 1) % 4].x * q.position[i].y;
    return a / 2;
}

// Overlapping quads are counted twice, so comparing the sum with the expected area also reveals
// overlaps. The small negative allowance is for rounding on quads of no area.
float TotalArea(const std::vector<UIQuad>& quads) {
    float total = 0;
    for (const UIQuad& q : quads) {
        EXPECT_GE(Area(q), -1e-3f) << "quads are counter-clockwise";
        total += Area(q);
    }
    return total;
}

// Whether a point of the rect space lies in one of the quads (each convex).
bool Covered(const std::vector<UIQuad>& quads, Vector2 p) {
    for (const UIQuad& q : quads) {
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i) {
            const Vector2 a = q.position[i], b = q.position[(i + 1) % 4];
            // A triangle comes as a quad with a repeated corner, and its zero-length edge has no
            // side to test against.
            if (a == b) continue;
            // The cross product is positive when the point is to the left of the edge, which is
            // inside for counter-clockwise corners. The slack makes points on an edge count as
            // covered.
            inside = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= -1e-3f;
        }
        if (inside) return true;
    }
    return false;
}

// Opaque white, four bytes to a pixel. The cast comes first so that the whole product is computed
// in size_t and not in int.
std::shared_ptr<Texture> Pixels(int w, int h) {
    return Texture::FromRgba(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

}  // namespace

// A quarter of the 200-wide bar is 50 units: x from -100 to -50 from the left, 50 to 100 from the
// right. Vertically a quarter of 100 is 25, so filling from the top gives y from 25 to 50.
TEST(Image, HorizontalAndVerticalFillsCutFromTheirOrigin) {
    CanvasFixture f;
    Image* image = CanvasFixture::Target(f.root(), "bar", {0, 0}, {200, 100});
    image->type(ImageType::Filled);
    image->fillAmount(0.25f);
    std::vector<UIQuad> quads;
    image->Populate(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].position[0].x, -100);
    EXPECT_FLOAT_EQ(quads[0].position[2].x, -50);
    EXPECT_FLOAT_EQ(quads[0].uv[2].x, 0.25f);

    image->fillOrigin(Image::kOriginRight);
    // Emptied before each refill so that index 0 is a quad of the new settings.
    quads.clear();
    image->Populate(quads);
    EXPECT_FLOAT_EQ(quads[0].position[0].x, 50);

    image->fillMethod(FillMethod::Vertical);
    image->fillOrigin(Image::kOriginTop);
    quads.clear();
    image->Populate(quads);
    EXPECT_FLOAT_EQ(quads[0].position[0].y, 25);
    EXPECT_FLOAT_EQ(quads[0].position[2].y, 50);

    // Nothing to fill must give no quad at all, not one of zero width.
    image->fillAmount(0);
    quads.clear();
    image->Populate(quads);
    EXPECT_TRUE(quads.empty());
}

// The getter is read back, so the clamping has to happen in the stored value and not just while
// drawing.
TEST(Image, FillAmountIsClampedToTheUnitRange) {
    CanvasFixture f;
    Image* image = CanvasFixture::Target(f.root(), "bar", {0, 0}, {10, 10});
    image->fillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->fillAmount(-3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST(Image, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    CanvasFixture f;
    Image* image = CanvasFixture::Target(f.root(), "clock", {0, 0}, {100, 100});
    image->type(ImageType::Filled);
    image->fillMethod(FillMethod::Radial360);
    // Each case gives the expected area, a point that must be covered and one that must not. The
    // fill starts from the default origin, the bottom. For 0.6 clockwise, the left half gives
    // 5000, and the remaining 36 degrees add a triangle of 50 x 50 x tan(36°) / 2, about 908.
    struct Case {
        float amount;
        bool clockwise;
        float area;
        Vector2 in, out;
    };
    const Case cases[] = {
        {1.0f, true, 10000, {45, 45}, {0, 0}},
        {0.25f, true, 2500, {-20, -20}, {20, -20}},    // bottom, then left: the lower-left quarter
        {0.25f, false, 2500, {20, -20}, {-20, -20}},   // bottom, then right
        {0.125f, true, 1250, {-20, -40}, {-40, -20}},  // an eighth: a triangle below the diagonal
        {0.6f, true, 5908, {30, 45}, {30, -5}},        // past the top, 36° into the upper-right quarter
    };
    for (const Case& c : cases) {
        image->fillAmount(c.amount);
        image->fillClockwise(c.clockwise);
        std::vector<UIQuad> quads;
        image->Populate(quads);
        EXPECT_NEAR(TotalArea(quads), c.area, 1.0f) << c.amount << (c.clockwise ? " cw" : " ccw");
        EXPECT_TRUE(Covered(quads, c.in)) << c.amount;
        // A full circle leaves no point outside, so the last column of that case is unused.
        if (c.amount < 1) {
            EXPECT_FALSE(Covered(quads, c.out)) << c.amount;
        }
    }
}

// Borders of 16 texels on a 64-texel sprite put the first inner texture coordinate at 16 / 64 =
// 0.25. The nine quads must add up to the whole rectangle, leaving no gaps.
TEST(Image, SlicedBordersKeepTheirSizeAndShrinkWhenTheRectangleIsSmaller) {
    CanvasFixture f;
    auto sprite = Sprite::Create(Pixels(64, 64), Vector4(16, 16, 16, 16), "panel");
    Image* image = CanvasFixture::Target(f.root(), "panel", {0, 0}, {300, 100});
    image->sprite(sprite);
    image->type(ImageType::Sliced);
    std::vector<UIQuad> quads;
    image->Populate(quads);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_FLOAT_EQ(quads[0].position[2].x - quads[0].position[0].x, 16);  // corner stays 16 wide
    EXPECT_FLOAT_EQ(quads[1].position[2].x - quads[1].position[0].x, 300 - 32);
    EXPECT_FLOAT_EQ(quads[1].uv[0].x, 0.25f);
    EXPECT_NEAR(TotalArea(quads), 300 * 100, 1e-2);

    // The borders need 32 units but have 20, so each shrinks to 10. Two columns of three rows
    // remain.
    image->rectTransform().sizeDelta({20, 100});  // narrower than both borders together
    quads.clear();
    image->Populate(quads);
    EXPECT_EQ(quads.size(), 6u);  // the middle column has no width left
    EXPECT_FLOAT_EQ(quads[0].position[2].x - quads[0].position[0].x, 10);
}

// The anchors are stretched first, so the size has to come out right even where sizeDelta alone is
// not the size. The sprite is a 48 x 32 part of a 128 x 64 texture, which shows whose size is
// taken.
TEST(Image, SetNativeSizeTakesTheSpritesTexelSize) {
    CanvasFixture f;
    Image* image = CanvasFixture::Target(f.root(), "icon", {0, 0}, {10, 10});
    image->rectTransform().SetAnchors({0, 0}, {1, 1});
    image->sprite(Sprite::Create(Pixels(128, 64), Rect{0, 0, 48, 32}));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().rect().size(), Vector2(48, 32));
}

// The rectangle covers columns 10 to 40 of 100 and rows 20 to 60 of 200. Its top-left corner is
// therefore at u = 0.1, v = 1 - 20 / 200, and its bottom-right at u = 0.4, v = 1 - 60 / 200.
TEST(Sprite, TexelRectanglesMapToTextureCoordinatesWithRowsFromTheTop) {
    auto sprite = Sprite::Create(Pixels(100, 200), Rect{10, 20, 30, 40});
    // Texel rows count from the top; texture coordinates have v = 0 at the bottom.
    EXPECT_EQ(sprite->UvAt({0, 1}), Vector2(0.1f, 1.0f - 0.1f));
    EXPECT_EQ(sprite->UvAt({1, 0}), Vector2(0.4f, 1.0f - 0.3f));
}
