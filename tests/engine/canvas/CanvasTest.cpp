/*
 * Builds small canvas scenes in a headless fixture and compares world corners, collected quads and
 * hit-test results with positions worked out by hand. A test makes its own fixture, arranges
 * widgets, then brings the layout up to date by an explicit call, by running a frame or through
 * the query it makes. Screen y grows upwards from the bottom edge, so 375 and 835, the centre of
 * the default screen, recur in the expected values. World corners are indexed from the bottom
 * left: 0 is bottom-left, 2 is top-right and 3 is top-left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CanvasFixture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasRenderer.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteBatch.h"
#include "engine/tween/Tween.h"

TEST(Canvas, ExpandFitsTheWholeReferenceLayoutCentredInAnyWindow) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 750 and height / 1670, so neither axis overflows. For
    // 1080 x 1920 the ratios are 1.44 and 1.1497, and the height wins; for 700 x 1670 they are
    // 0.9333 and 1, and the width wins.
    const Case cases[] = {
        {750, 1670, 1.0f},       // the reference
        {375, 835, 0.5f},        // same shape, smaller
        {1080, 1920, 1.1497f},   // a wider phone: height decides
        {700, 1670, 0.93333f},   // narrower: width decides
        {1920, 1080, 0.64671f},  // a landscape desktop window
    };
    for (const Case& c : cases) {
        CanvasFixture f(c.width, c.height);
        RectTransform* layout = CanvasFixture::Box(f.root(), "reference", {0, 0}, {750, 1670});
        f.canvas->UpdateLayout();
        EXPECT_NEAR(f.canvas->scaleFactor(), c.scale, 1e-4) << c.width << "x" << c.height;
        const auto corners = layout->GetWorldCorners();
        // Inside the window on both axes, touching it on at least one, centred on both.
        EXPECT_GE(corners[0].x, -1e-3f);
        EXPECT_GE(corners[0].y, -1e-3f);
        EXPECT_LE(corners[2].x, c.width + 1e-3f);
        EXPECT_LE(corners[2].y, c.height + 1e-3f);
        // The bottom-left corner is enough to look at, because the centring checks below make the
        // gaps on opposite sides equal.
        const bool touches = std::fabs(corners[0].x) < 1e-3f || std::fabs(corners[0].y) < 1e-3f;
        EXPECT_TRUE(touches) << c.width << "x" << c.height;
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, c.width / 2.0f, 1e-3);
        EXPECT_NEAR((corners[0].y + corners[2].y) / 2, c.height / 2.0f, 1e-3);
        // A stretched background still covers the window edge to edge.
        RectTransform* background = RectTransform::Create("background", f.root());
        // With the anchors on opposite corners of the parent, sizeDelta is added to the parent's
        // size, so zero means exactly as large as the canvas. The canvas is larger than the
        // reference on the axis that did not decide the scale.
        background->SetAnchors({0, 0}, {1, 1});
        background->sizeDelta({0, 0});
        // UpdateLayout is not called again after the background is made, so reading the corners
        // has to give current values by itself.
        const auto bg = background->GetWorldCorners();
        EXPECT_NEAR(bg[0].x, 0, 1e-2);
        EXPECT_NEAR(bg[2].x, c.width, 1e-2);
        EXPECT_NEAR(bg[2].y, c.height, 1e-2);
    }
}

TEST(Canvas, FollowsTheWindowWhenItIsResized) {
    CanvasFixture f;
    RectTransform* topRight = RectTransform::Create("corner", f.root());
    topRight->SetAnchors({1, 1}, {1, 1});
    // Anchor and pivot share the top-right corner, so the box hangs inwards from it and its right
    // edge is the window's right edge. With a centred pivot half of the box would lie outside.
    topRight->pivot({1, 1});
    topRight->sizeDelta({100, 100});
    f.runner.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(topRight->GetWorldCorners()[2].x, 750);
    Screen::SetSize(1500, 1670);  // twice as wide: the height keeps the scale at 1
    f.runner.AdvanceFrames(1);
    const auto corners = topRight->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, 1500);
    EXPECT_FLOAT_EQ(corners[2].y, 1670);
    EXPECT_FLOAT_EQ(corners[0].x, 1400);
}

TEST(Canvas, MatchWidthOrHeightBlendsTheTwoRatios) {
    const Vector2 reference(750, 1670);
    // The width ratio here is 2 and the height ratio 1, so a match of 0 follows the width alone
    // and a match of 1 the height alone.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1500, 1670}, reference, ScreenMatchMode::MatchWidthOrHeight, 0), 2.0f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1500, 1670}, reference, ScreenMatchMode::MatchWidthOrHeight, 1), 1.0f);
    // The blend is geometric, not linear: halfway between 2 and 1 is the square root of 2, about
    // 1.414, where a plain average would give 1.5.
    EXPECT_NEAR(Canvas::ScaleFactorFor({1500, 1670}, reference, ScreenMatchMode::MatchWidthOrHeight, 0.5f),
                std::sqrt(2.0f), 1e-5);
}

TEST(Canvas, WorldSpaceCanvasCoversALotOfTheGivenSize) {
    CanvasFixture f;
    Canvas* lot = GameObject::Create("LotCanvas")->AddComponent<Canvas>();
    lot->SetWorldSize({6, 9});
    lot->transform().position({3, 0, 4.5f});
    // Turning by 90 degrees about x lays the canvas's height along z, which is why the 9 is
    // measured in z below and y stays 0. Centred at x = 3 and 6 wide, it spans 0 to 6.
    lot->transform().eulerAngles({90, 0, 0});  // lying on the ground, facing up
    RectTransform* panel = RectTransform::Create("panel", &lot->transform());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->sizeDelta({0, 0});
    lot->UpdateLayout();
    // A world-space canvas has 100 canvas units to one world unit, so 6 x 9 becomes 600 x 900.
    EXPECT_EQ(lot->rectTransform().sizeDelta(), Vector2(600, 900));
    const auto corners = panel->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-4);
    EXPECT_NEAR(corners[2].x, 6, 1e-4);
    // The absolute value leaves open which way along z the top of the canvas points.
    EXPECT_NEAR(std::fabs(corners[2].z - corners[0].z), 9, 1e-4);
    EXPECT_NEAR(corners[0].y, 0, 1e-4);
}

TEST(Canvas, GroupAlphaMultipliesDownTheTreeAndHiddenObjectsDrawNothing) {
    CanvasFixture f;
    RectTransform* outer = CanvasFixture::Box(f.root(), "outer", {0, 0}, {400, 400});
    outer->gameObject().AddComponent<CanvasGroup>()->alpha(0.5f);
    RectTransform* inner = CanvasFixture::Box(&outer->transform(), "inner", {0, 0}, {200, 200});
    inner->gameObject().AddComponent<CanvasGroup>()->alpha(0.5f);
    Image* image = inner->gameObject().AddComponent<Image>();
    image->color({1, 0, 0, 0.8f});
    Image* hidden = CanvasFixture::Target(f.root(), "hidden", {0, 0}, {50, 50});
    // Two separate ways of hiding are covered: this one switches off the whole object, the next
    // only the image component on an object that stays active.
    hidden->gameObject().SetActive(false);
    Image* disabled = CanvasFixture::Target(f.root(), "disabled", {0, 0}, {50, 50});
    disabled->enabled(false);

    std::vector<CanvasQuad> quads;
    f.canvas->CollectQuads(quads);
    // An assertion, since the lines after it index the first quad.
    ASSERT_EQ(quads.size(), 1u);
    // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(quads[0].color.w, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 375 - 100);
    EXPECT_FLOAT_EQ(quads[0].corners[2].y, 835 + 100);
}

TEST(Canvas, DrawsParentsBeforeChildrenAndCanvasesBySortingOrder) {
    CanvasFixture f;
    Canvas* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->sortingOrder(5);
    f.canvas->sortingOrder(1);
    Image* top = CanvasFixture::Target(&overlay->transform(), "top", {0, 0}, {10, 10});
    Image* parent = CanvasFixture::Target(f.root(), "parent", {0, 0}, {30, 30});
    Image* child = CanvasFixture::Target(&parent->transform(), "child", {0, 0}, {20, 20});
    // The pure colours act as labels: the expected list reads parent, child, then the image of the
    // canvas with the higher sorting order, although that image was made first.
    top->color({0, 0, 1, 1});
    parent->color({1, 0, 0, 1});
    child->color({0, 1, 0, 1});
    std::vector<Color> order;
    std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    for (Canvas* c : roots) {
        std::vector<CanvasQuad> quads;
        c->CollectQuads(quads);
        for (const CanvasQuad& q : quads) order.push_back(q.color);
    }
    EXPECT_EQ(order, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
}

TEST(CanvasRenderer, ScreenCanvasesGoToScreenQuadsAndWorldCanvasesToWorldQuads) {
    CanvasFixture f;
    CanvasFixture::Target(f.root(), "button", {0, 0}, {100, 100});
    // An image with zero alpha must add no quad, or the screen count below would be 2.
    CanvasFixture::Target(f.root(), "invisible", {0, 0}, {100, 100})->alpha(0);
    Canvas* lot = GameObject::Create("LotCanvas")->AddComponent<Canvas>();
    lot->SetWorldSize({6, 9});
    CanvasFixture::Target(&lot->transform(), "panel", {0, 0}, {600, 900});
    SpriteBatch batch;
    CanvasRenderer::Draw(batch);
    EXPECT_EQ(batch.screenQuads().quadCount(), 1);
    EXPECT_EQ(batch.worldQuads().quadCount(), 1);
    EXPECT_FLOAT_EQ(batch.screenQuads().vertices()[0].position.x, 375 - 50);
    // The panel is 600 units wide at 100 units to a world unit, so it spans -3 to 3 around the
    // canvas's origin, and vertex 2 lies on its right edge.
    EXPECT_FLOAT_EQ(batch.worldQuads().vertices()[2].position.x, 3);
}

TEST(LayoutGroup, GridPlacesCellsRowByRowAndSkipsInactiveChildren) {
    CanvasFixture f;
    RectTransform* area = CanvasFixture::Box(f.root(), "grid", {0, 0}, {350, 400});
    auto* grid = area->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize({100, 50});
    grid->spacing({20, 10});
    // The order is left, right, top, bottom: the first cell starts 10 in from the left and 5 down
    // from the top.
    grid->padding({10, 0, 5, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Create("cell", &area->transform()));
    // The inactive cell leaves no gap, so the child after it takes the second column.
    cells[1]->gameObject().SetActive(false);
    f.canvas->UpdateLayout();
    // Width 350 - 10 padding fits three 100-wide cells with 20 between; the four active cells fill 3 + 1.
    const Vector2 topLeft(375 - 175, 835 + 200);
    // Offsets run right and down from the area's top-left corner. Columns start at 10, 10 + 100 +
    // 20 = 130 and 250; the second row starts at 5 + 50 + 10 = 65. The three columns need 340,
    // exactly the width left, so an exact fit must still count as fitting. Entry 1 only keeps the
    // indices aligned with the cells.
    const Vector2 expected[] = {{10, 5}, {0, 0}, {130, 5}, {250, 5}, {10, 65}};
    for (int i : {0, 2, 3, 4}) {
        const auto c = cells[i]->GetWorldCorners();
        EXPECT_FLOAT_EQ(c[3].x, topLeft.x + expected[i].x) << i;
        // The offset is subtracted because rows go down while screen y goes up.
        EXPECT_FLOAT_EQ(c[3].y, topLeft.y - expected[i].y) << i;
        EXPECT_EQ(cells[i]->rect().size(), Vector2(100, 50));
    }
}

TEST(LayoutGroup, GridAlignsItsBlockOfCellsAndHonoursAFixedColumnCount) {
    CanvasFixture f;
    RectTransform* area = CanvasFixture::Box(f.root(), "grid", {0, 0}, {400, 400});
    auto* grid = area->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize({100, 100});
    // Four cells of 100 would fit the 400 width, so without this limit the three children would
    // share one row.
    grid->fixedColumnCount(2);
    grid->childAlignment(Alignment::MiddleCenter);
    RectTransform* a = RectTransform::Create("a", &area->transform());
    RectTransform::Create("b", &area->transform());
    RectTransform* c = RectTransform::Create("c", &area->transform());
    f.canvas->UpdateLayout();
    // A 2 x 2 block of 200 x 200 centred in 400 x 400: the first cell starts 100 in from the top-left.
    EXPECT_FLOAT_EQ(a->GetWorldCorners()[3].x, 375 - 200 + 100);
    EXPECT_FLOAT_EQ(a->GetWorldCorners()[3].y, 835 + 200 - 100);
    // The third child opens the second row, one cell height below the first. It keeps the left
    // column instead of being centred on its own, because the block is aligned as a whole.
    EXPECT_FLOAT_EQ(c->GetWorldCorners()[3].y, 835 + 200 - 200);
}

TEST(LayoutGroup, VerticalStacksChildrenWithSpacingKeepingTheirHeights) {
    CanvasFixture f;
    RectTransform* area = CanvasFixture::Box(f.root(), "list", {0, 0}, {300, 500});
    auto* list = area->gameObject().AddComponent<VerticalLayoutGroup>();
    list->spacing(10);
    // The group now sets the widths: 300 less 20 of padding on either side gives 260, replacing
    // the 50 each child was made with. Heights stay the children's own.
    list->childControlWidth(true);
    list->padding({20, 20, 0, 0});
    RectTransform* first = CanvasFixture::Box(&area->transform(), "first", {0, 0}, {50, 40});
    RectTransform* second = CanvasFixture::Box(&area->transform(), "second", {0, 0}, {50, 60});
    f.canvas->UpdateLayout();
    EXPECT_EQ(first->rect().size(), Vector2(260, 40));
    EXPECT_FLOAT_EQ(first->GetWorldCorners()[3].y, 835 + 250);
    // The second child starts below the first one's height of 40 plus 10 of spacing, and its own
    // height of 60 puts its bottom edge at 110.
    EXPECT_FLOAT_EQ(second->GetWorldCorners()[3].y, 835 + 250 - 50);
    EXPECT_FLOAT_EQ(second->GetWorldCorners()[0].y, 835 + 250 - 110);
    EXPECT_FLOAT_EQ(second->GetWorldCorners()[0].x, 375 - 150 + 20);
}

// A canvas lays itself out again only after a change; a hit test straight after one, in the same frame, must see
// the new places. Each case changes the scene once its layout is current and expects a target where only the
// new layout puts it (the old one puts another target there, or none).
TEST(Canvas, HitTestsSeeEveryLayoutChangeAtOnce) {
    // Members are initialised in the order they are declared, so the fixture must stay first:
    // every widget below is attached to its canvas. It is also destroyed last.
    struct Widgets {
        CanvasFixture f;
        // Two holders without graphics; the marker sits in the top-right corner of the small one.
        RectTransform* small = CanvasFixture::Box(f.root(), "small", {-200, 400}, {100, 100});
        RectTransform* large = CanvasFixture::Box(f.root(), "large", {200, -400}, {300, 300});
        Image* marker = CanvasFixture::Target(&small->transform(), "marker", {0, 0}, {20, 20});
        // A list 200 wide whose top is at y = 150, rows 100 high; its first row starts hidden.
        VerticalLayoutGroup* list = CanvasFixture::Box(f.root(), "list", {0, 0}, {200, 300})
                                        ->gameObject()
                                        .AddComponent<VerticalLayoutGroup>();
        Image* first = CanvasFixture::Target(&list->transform(), "first", {0, 0}, {200, 100});
        Image* second = CanvasFixture::Target(&list->transform(), "second", {0, 0}, {200, 100});
        Image* third = CanvasFixture::Target(&list->transform(), "third", {0, 0}, {200, 100});

        Widgets() {
            RectTransform& m = marker->rectTransform();
            // The holder's top-right corner is at (-150, 450) from the canvas centre, so the
            // marker, 20 wide and hanging inwards from it, is centred at (-160, 440). The cases
            // start from that point.
            m.SetAnchors({1, 1}, {1, 1});
            m.pivot({1, 1});
            first->gameObject().SetActive(false);
        }
    };
    // A tween this short ends in the frame's update, after that frame's layout pass.
    constexpr float kWithinAFrame = 0.001f;
    struct Case {
        const char* change;
        std::function<void(Widgets&)> apply;
        Vector2 screenPoint;
        const char* expected;  // "" for no target
    };
    // While the first row is hidden, the second spans y = 150 to 50 and the third 50 to -50.
    // Activating the first pushes the second onto (0, 0), where the third was; spacing of 50 moves
    // the third to 0 to -100, so (0, -80) hits it where nothing was before. The window case writes
    // out its centre because Screen() assumes the default size: at scale 2 the marker is at (750 -
    // 320, 1670 + 880) = (430, 2550).
    const Case cases[] = {
        {"a holder resized by a tween moves the marker in its corner",
         [](Widgets& s) {
             // Grown to 300 x 300 around the same centre, the holder has its corner at (-50, 550),
             // which puts the marker's centre at (-60, 540).
             RectTransform* small = s.small;
             Tween::To<Vector2>(
                 small, [small] { return small->sizeDelta(); }, [small](Vector2 v) { small->sizeDelta(v); },
                 {300, 300}, kWithinAFrame);
             s.f.runner.AdvanceFrames(1);
         },
         CanvasFixture::Screen({-60, 540}), "marker"},
        {"a marker moved by a tween of its transform is put back in its corner",
         [](Widgets& s) {
             // This writes the position directly and leaves the anchors alone, so the next layout
             // must override it; the expected point is therefore the starting one.
             Tween::Move(s.marker->transform(), Vector3(CanvasFixture::Screen({0, -700}), 0.0f), kWithinAFrame);
             s.f.runner.AdvanceFrames(1);
         },
         CanvasFixture::Screen({-160, 440}), "marker"},
        {"a holder's new pivot moves the corner",
         [](Widgets& s) {
             // The anchored position now refers to the bottom-left corner, so the box spans (-200,
             // 400) to (-100, 500) and the marker's centre moves to (-110, 490).
             s.small->pivot({0, 0});
         },
         CanvasFixture::Screen({-110, 490}), "marker"},
        {"a marker re-parented keeping its local values goes to its new holder's corner",
         [](Widgets& s) { s.marker->transform().SetParent(&s.large->transform(), false); },
         CanvasFixture::Screen({340, -260}), "marker"},
        {"a row activated in the same frame pushes the others down",
         [](Widgets& s) { s.first->gameObject().SetActive(true); }, CanvasFixture::Screen({0, 0}), "second"},
        {"a row made first in the list moves to the top",
         [](Widgets& s) { s.third->transform().SetAsFirstSibling(); }, CanvasFixture::Screen({0, 100}), "third"},
        {"new spacing of the list moves its rows", [](Widgets& s) { s.list->spacing(50); },
         CanvasFixture::Screen({0, -80}), "third"},
        {"a bigger window scales the canvas", [](Widgets&) { Screen::SetSize(1500, 3340); },
         Vector2(750, 1670) + Vector2(-160, 440) * 2.0f, "marker"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one change, such as the resized window, from shifting
        // the points of the next.
        Widgets s;
        // This first hit test also brings the layout up to date, so the change that follows has to
        // mark it as outdated again. Without it, a layout that was never computed could hide a
        // missed change.
        ASSERT_EQ(EventSystem::RaycastTopmost(CanvasFixture::Screen({-160, 440})), &s.marker->gameObject())
            << "the scene as built";
        c.apply(s);
        // Neither a frame nor UpdateLayout comes between the change and this call, so the hit test
        // itself must refresh the layout.
        GameObject* hit = EventSystem::RaycastTopmost(c.screenPoint);
        EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.change;
    }
}
