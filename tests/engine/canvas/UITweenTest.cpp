/*
 * Runs canvas tweens on a fixture whose time moves only when the test advances it, then reads the
 * tweened properties back. One test checks values midway and past the end, the other destroys the
 * target while its tween is running.
 */
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/UITween.h"

TEST(UITween, FadesGroupsAndGraphicsAndMovesAnchoredPositions) {
    CanvasFixture f;
    Image* image = CanvasFixture::Target(f.root(), "panel", {0, 0}, {100, 100});
    image->color({1, 0, 0, 1});
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    bool done = false;
    UITween::Fade(*group, 0.0f, 0.5f).OnComplete([&] { done = true; });
    UITween::Fade(*image, 0.5f, 0.5f);
    UITween::AnchorPos(image->rectTransform(), {0, 200}, 0.5f);
    // Half of the 0.5 s duration, so the group's fade to 0 should be near 0.5.
    f.runner.AdvanceSeconds(0.25f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    // 0.25 + 0.3 = 0.55 s passes the end at 0.5 s, so the final values are compared exactly.
    f.runner.AdvanceSeconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));  // the colour stays, only alpha moves
    EXPECT_EQ(image->rectTransform().anchoredPosition(), Vector2(0, 200));
}

TEST(UITween, StopsWithoutTouchingAnythingOnceItsTargetIsGone) {
    CanvasFixture f;
    Image* image = CanvasFixture::Target(f.root(), "panel", {0, 0}, {100, 100});
    bool done = false;
    UITween::Fade(*image, 0.0f, 0.5f).OnComplete([&] { done = true; });
    f.runner.AdvanceFrames(2);
    Destroy(&image->gameObject());
    // Longer than the whole tween, so a completion callback that outlived the target would have
    // fired by now.
    f.runner.AdvanceSeconds(1.0f);
    EXPECT_FALSE(done);
}
