/*
 * Checks how the design shape is fitted into a framebuffer and how window positions map into the
 * fitted area. Expected values are whole pixels worked out by hand for a design of 750 x 1670.
 */
#include <gtest/gtest.h>

#include "engine/platform/Letterbox.h"

namespace {

const Vector2Int kDesign{750, 1670};

// In the 1000 x 1000 case the height limits: 1000 * 750 / 1670 = 449.1 becomes 449, and (1000 -
// 449) / 2 = 275.5 becomes 275. In the tall case the width limits: 450 * 1670 / 750 = 1002,
// leaving 499 below. An empty framebuffer still yields a 1 x 1 box.
TEST(Letterbox, FitsTheDesignShapeCentredInAnyWindow) {
    struct Case {
        Vector2Int framebuffer;
        Letterbox expected;
    };
    const Case cases[] = {
        {{750, 1670}, {0, 0, 750, 1670}},     // exact
        {{1000, 1000}, {275, 0, 449, 1000}},  // wide: bars left and right
        {{450, 2000}, {0, 499, 450, 1002}},   // tall: bars above and below
        {{0, 0}, {0, 0, 1, 1}},               // minimised: nothing degenerate
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.framebuffer, kDesign);
        EXPECT_EQ(box.x, c.expected.x) << c.framebuffer.x << " x " << c.framebuffer.y;
        EXPECT_EQ(box.y, c.expected.y) << c.framebuffer.x << " x " << c.framebuffer.y;
        EXPECT_EQ(box.width, c.expected.width) << c.framebuffer.x << " x " << c.framebuffer.y;
        EXPECT_EQ(box.height, c.expected.height) << c.framebuffer.x << " x " << c.framebuffer.y;
    }
}

TEST(Letterbox, WindowPositionsBecomeScreenPixelsFromTheBottomLeft) {
    const Letterbox box = Letterbox::Fit({1000, 1000}, kDesign);
    // A dense display: 500 x 500 window units over 1000 x 1000 pixels.
    const Vector2 topLeftOfScreen = box.WindowToScreen({137.5f, 0.0f}, {500, 500}, {1000, 1000});
    // Window x 137.5 is pixel 275, exactly the left edge of the fitted area, hence 0. Window y
    // runs downward and screen y upward, so the top comes out as 1000.
    EXPECT_FLOAT_EQ(topLeftOfScreen.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeftOfScreen.y, 1000.0f);
    const Vector2 bottom = box.WindowToScreen({250.0f, 500.0f}, {500, 500}, {1000, 1000});
    EXPECT_FLOAT_EQ(bottom.x, 225.0f);
    EXPECT_FLOAT_EQ(bottom.y, 0.0f);
    EXPECT_TRUE(box.Contains(bottom));
    // Window x 10 is pixel 20, which lies 255 to the left of the area. Contains takes positions
    // already converted by WindowToScreen.
    EXPECT_FALSE(box.Contains(box.WindowToScreen({10.0f, 250.0f}, {500, 500}, {1000, 1000}))) << "on a bar";
}

}  // namespace
