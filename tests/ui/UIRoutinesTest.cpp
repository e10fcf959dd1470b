/*
 * Checks the looping animations that are started by name: the pulse that scales a button between
 * two values, and the slide that moves a hand between two points while swapping its pictures. Each
 * test advances the runner by a set time and compares scale or position with the value due at that
 * moment, within a tolerance. Routines::Count() shows whether a loop was started, replaced or
 * ended. Objects for a slide are built before Start(), since the panel's initialisation is what
 * makes them known by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "PanelFixture.h"

namespace {

// Only x is read, so these tests say nothing about the other axes.
float ScaleOf(GameObject& object) { return object.transform().localScale().x; }

}  // namespace

// The smallest and largest scale over the given time, sampled every frame.
std::pair<float, float> Range(PanelFixture& f, GameObject& object, float seconds) {
    // Starting values far outside the expected scales, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    // Assumes 60 frames per second: 4 seconds give 240 samples. The product is truncated, so less
    // than 1/60 second takes no sample and returns the starting values.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        f.runner.AdvanceFrames(1);
        low = std::min(low, ScaleOf(object));
        high = std::max(high, ScaleOf(object));
    }
    return {low, high};
}

TEST(UIBase, PulseBreathesAButtonBetweenItsScalesAndKeepsGoingWhileThePanelIsHidden) {
    PanelFixture f;
    f.Start();
    GameObject& play = f.play->gameObject();
    f.panel->DOScaleFrame("Play_N", 0.5f, 1.5f, 1.0f);
    // The first leg runs from scale 1 down to 0.5 in one second, so half way through it the scale
    // is about 0.75.
    f.runner.AdvanceSeconds(0.5f);
    EXPECT_NEAR(ScaleOf(play), 0.75f, 0.05f);  // on its way down
    f.panel->IsShowPanel(false);
    // Four seconds cover the rest of the first leg and a full way up and down again, so both ends
    // are reached although the content is hidden.
    const auto [low, high] = Range(f, play, 4.0f);
    EXPECT_NEAR(low, 0.5f, 0.06f);
    EXPECT_NEAR(high, 1.5f, 0.06f);
}

TEST(UIBase, PulseStartsNothingOnAWidgetWithoutAButton) {
    PanelFixture f;
    f.Start();
    // The count is not tied to this panel, so it is compared with its value before the call and
    // not with zero.
    const auto routinesBefore = Routines::Count();
    f.panel->DOScaleFrame("Title_N", 0.5f, 1.5f, 1.0f);
    f.runner.AdvanceSeconds(1.5f);
    EXPECT_EQ(Routines::Count(), routinesBefore);
    EXPECT_FLOAT_EQ(ScaleOf(f.title->gameObject()), 1.0f);
}

TEST(UIBase, PulseStartedAgainReplacesTheRunningOne) {
    PanelFixture f;
    f.Start();
    f.panel->DOScaleFrame("Play_N", 0.5f, 1.5f, 1.0f);
    f.runner.AdvanceSeconds(0.5f);
    // Taken while the first pulse runs; an equal count after the second call shows that the old
    // loop was dropped at once.
    const auto routines = Routines::Count();
    f.panel->DOScaleFrame("Play_N", 0.5f, 1.5f, 1.0f);  // an offer opened a second time
    EXPECT_EQ(Routines::Count(), routines);
    // The new first leg runs its full second from where the scale stood, without a second loop fighting it.
    f.runner.AdvanceSeconds(0.5f);
    // From 0.75 towards 0.5 over one second, half a second covers 0.125 and leaves 0.625.
    EXPECT_NEAR(ScaleOf(f.play->gameObject()), 0.625f, 0.05f);
    const auto [low, high] = Range(f, f.play->gameObject(), 3.0f);
    EXPECT_NEAR(low, 0.5f, 0.06f);
    EXPECT_NEAR(high, 1.5f, 0.06f);
}

TEST(UIBase, PulseEndsWhenItsWidgetIsDestroyedOrItsPanelDisabled) {
    PanelFixture f;
    f.Start();
    const auto idle = Routines::Count();
    f.panel->DOScaleFrame("Play_N", 0.5f, 1.5f, 1.0f);
    EXPECT_EQ(Routines::Count(), idle + 1);
    // The panel runs the routine, not the widget, so it outlives the widget until its one-second
    // leg is over. The 1.1 seconds below reach past that.
    Destroy(&f.play->gameObject());
    f.runner.AdvanceSeconds(1.1f);  // the routine notices at its next leg and ends
    EXPECT_EQ(Routines::Count(), idle);

    f.panel->GetUISubManager("Prop1_S")->DOScaleFrame("PropButton_N", 0.5f, 1.5f, 1.0f);
    EXPECT_EQ(Routines::Count(), idle + 1);
    f.prop1->SetActive(false);  // the sub-group runs it, so it stops with the sub-group
    // No frame is advanced here: disabling the sub-group ends its routine immediately.
    EXPECT_EQ(Routines::Count(), idle);
}

TEST(UISubManager, SlideShowsTheRestingThenThePressingPictureAndMovesTheHand) {
    PanelFixture f;
    GameObject* tutorial =
        PanelFixture::Node("Tutorial_S", &f.panel->gameObject().transform().GetChild(0)->gameObject());
    GameObject* hand = PanelFixture::Node("Hand_N", tutorial);
    // Of these two pictures one is active at a time: Rest at the start point, Press while the hand
    // moves.
    GameObject* rest = PanelFixture::Node("Rest", hand);
    GameObject* press = PanelFixture::Node("Press", hand);
    f.Start();
    UISubManager* group = f.panel->GetUISubManager("Tutorial_S");
    ASSERT_NE(group, nullptr);
    auto* rect = hand->GetComponent<RectTransform>();

    group->DOMoveFrame("Hand_N", {230, -42}, {330, -42}, 1.0f);
    // No frame has run yet, so the start position and the resting picture are set within the call
    // itself.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(230, -42));
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_FALSE(press->activeSelf());
    f.runner.AdvanceSeconds(0.25f);
    EXPECT_FALSE(rest->activeSelf());
    EXPECT_TRUE(press->activeSelf());
    f.runner.AdvanceSeconds(0.5f);
    EXPECT_NEAR(rect->anchoredPosition().x, 280, 5);
    f.runner.AdvanceSeconds(0.5f);  // past duration + 0.2: back at the start, resting
    EXPECT_NEAR(rect->anchoredPosition().x, 230, 1e-3);
    EXPECT_TRUE(rest->activeSelf());
    // 2.0 seconds have passed in total. A round takes 1.2, so the second one is 0.8 in; less 0.2
    // of rest, that leaves 0.6 of the move: 230 + 0.6 * 100 = 290.
    f.runner.AdvanceSeconds(0.75f);  // the next round moves again, from the start
    EXPECT_NEAR(rect->anchoredPosition().x, 290, 5);
}

TEST(UISubManager, SlideOnAWidgetWithoutChildrenOrRectangleIsHarmless) {
    PanelFixture f;
    GameObject* group = PanelFixture::Node("Tips_S", &f.panel->gameObject().transform().GetChild(0)->gameObject());
    PanelFixture::Node("Bare_N", group);
    // Created directly and not through Node, which leaves it without the RectTransform that Bare_N
    // has.
    GameObject::Create("Flat_N", &group->transform());
    f.Start();
    UISubManager* tips = f.panel->GetUISubManager("Tips_S");
    f.log.Clear();
    tips->DOMoveFrame("Bare_N", {0, 0}, {10, 0}, 0.2f);
    tips->DOMoveFrame("Flat_N", {0, 0}, {10, 0}, 0.2f);
    f.runner.AdvanceSeconds(1.0f);
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "未找到RectTransform"));
    // One entry for both calls: the missing rectangle is reported once and not on each round, and
    // the missing pictures are not reported at all.
    EXPECT_EQ(f.log.entries().size(), 1u);
}
