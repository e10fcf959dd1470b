/*
 * Checks how a rectangle gets its place from anchors, pivot, position and size, and how screen
 * points map back onto it. The placement tests put a child under a 400 x 200 parent and compare
 * the result in the parent's space. The later ones work in screen space, where the fixture's
 * canvas has its centre at (375, 835), and add resizing, scale and rotation. World corners run
 * from the bottom left counter-clockwise, so index 2 is the top right.
 */
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/RectTransform.h"

namespace {

struct PlacementCase {
    // Serves as the object's name and as the message when the case fails.
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in the parent's space (parent 400 x 200, pivot at its centre)
};

// The rectangle's corners in the parent's local space.
Rect InParent(RectTransform& rect) {
    // The local position is derived from the anchors, so it must be brought up to date before it
    // is read. It gives the pivot in the parent's space, while rect() is measured from the pivot;
    // their sum is the lower-left corner. Scale and rotation are not taken into account.
    rect.ApplyPlacement();
    const Rect r = rect.rect();
    const Vector3 p = rect.transform().localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

}  // namespace

// The size is the anchored share of the parent plus sizeDelta, and the pivot sits at its place
// between the anchors plus anchoredPosition. For the stretch with margins, 400 - 20 = 380 and 200
// - 40 = 160 around a pivot at (5, 0), so the lower-left corner is (-185, -80).
TEST(RectTransform, PlacesItselfFromAnchorsPivotPositionAndSize) {
    const PlacementCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -10},
         {100, 50},
         {-20, -35, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {60, 40}, {-190, 40, 60, 40}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {60, 40}, {170, -120, 60, 40}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {-185, -80, 380, 160}},
        {"horizontal band at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, 70, 400, 30}},
    };
    CanvasFixture f;
    RectTransform* parent = CanvasFixture::Box(f.root(), "parent", {0, 0}, {400, 200});
    for (const PlacementCase& c : cases) {
        RectTransform* rect = RectTransform::Create(c.what, &parent->transform());
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->pivot(c.pivot);
        rect->anchoredPosition(c.anchoredPosition);
        rect->sizeDelta(c.sizeDelta);
        EXPECT_EQ(InParent(*rect), c.expected) << c.what;
    }
}

// Offsets run from the anchors to the rectangle's corners. The left edge is -200 + 10 = -190, the
// bottom -100 + 20 = -80, and the width 400 - 10 - 30 = 360. The off-centre pivot shows that it
// has no say in this.
TEST(RectTransform, OffsetsSetTheMarginsOfAStretchedRectangle) {
    CanvasFixture f;
    RectTransform* parent = CanvasFixture::Box(f.root(), "parent", {0, 0}, {400, 200});
    RectTransform* rect = RectTransform::Create("child", &parent->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->pivot({0.2f, 0.7f});
    rect->offsetMin({10, 20});
    rect->offsetMax({-30, -40});
    EXPECT_EQ(InParent(*rect), (Rect{-190, -80, 360, 140}));
    // Compared by distance, since the values may pick up rounding on the way back.
    EXPECT_NEAR(glm::distance(rect->offsetMin(), Vector2(10, 20)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(rect->offsetMax(), Vector2(-30, -40)), 0, 1e-4);
}

// The parent is resized last, after the child is set up, so stale placement would show. Half of
// the new 600 x 300 puts the child's centre 300 right and 150 up from the canvas centre, and half
// its own size adds 10 each way.
TEST(RectTransform, ChildFollowsWhenItsParentIsResized) {
    CanvasFixture f;
    RectTransform* parent = CanvasFixture::Box(f.root(), "parent", {0, 0}, {400, 200});
    RectTransform* corner = RectTransform::Create("corner", &parent->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->sizeDelta({20, 20});
    parent->sizeDelta({600, 300});
    // Asking for world corners brings the chain up to date without a layout pass.
    const auto corners = corner->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, 375 + 300 + 10);
    EXPECT_FLOAT_EQ(corners[2].y, 835 + 150 + 10);
}

TEST(RectTransform, WorldCornersAndScreenHitsFollowScaleAndRotation) {
    CanvasFixture f;
    RectTransform* rect = CanvasFixture::Box(f.root(), "turned", {100, 0}, {200, 100});
    rect->transform().localScale({2, 1, 1});
    rect->transform().localEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise on screen
    const auto corners = rect->GetWorldCorners();
    // Bottom-left corner (-100, -50) scaled to (-200, -50), turned to (50, -200), around the centre (475,
    // 835).
    EXPECT_NEAR(corners[0].x, 475 + 50, 1e-3);
    EXPECT_NEAR(corners[0].y, 835 - 200, 1e-3);
    // Counter-clockwise from bottom-left, whatever the turn.
    const Vector3 e1 = corners[1] - corners[0], e2 = corners[2] - corners[1];
    EXPECT_GT(e1.x * e2.y - e1.y * e2.x, 0.0f);

    // Turned, the shape reaches 50 units sideways and 200 up and down, so an offset of (40, 190)
    // is just inside.
    EXPECT_TRUE(rect->ContainsScreenPoint({475 + 40, 835 + 190}));
    EXPECT_FALSE(rect->ContainsScreenPoint({475 + 190, 835 + 40}));  // inside the unturned shape only
    Vector2 local;
    // The way back undoes the turn and then the scale: 100 up on screen becomes 100 along the
    // rectangle's own x axis, and halving it gives 50.
    ASSERT_TRUE(rect->ScreenPointToLocal({475, 835 + 100}, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

// A scale of zero has no inverse, so the point cannot be taken into local space. The centre is
// tested because that is where the collapsed rectangle sits.
TEST(RectTransform, ScaleZeroHitsNothingInsteadOfDividingByZero) {
    CanvasFixture f;
    RectTransform* rect = CanvasFixture::Box(f.root(), "gone", {0, 0}, {200, 100});
    rect->transform().localScale({0, 0, 1});
    EXPECT_FALSE(rect->ContainsScreenPoint(CanvasFixture::Screen({0, 0})));
}
