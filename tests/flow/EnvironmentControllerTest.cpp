/*
 * Checks how the surroundings of a parking lot and their start and win panels adapt to the lot's
 * size. LayoutFor and the two SizesFor functions are plain calculations tested with numbers, while
 * the scene tests apply a layout and read back transforms and material properties. Init takes
 * effect at once, but transitions, pattern blends and panel fades need the FlowScene's runner to
 * advance before their results can be read. A blend value of 1 means the parking pattern is
 * cleared and 0 means it is fully shown.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentScene.h"
#include "flow/EnvironmentStartPanel.h"
#include "flow/EnvironmentWinPanel.h"
#include "flow/FlowScene.h"
#include "level/Level.h"

using flowtest::FlowScene;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Reads the value that was pushed to the first strip's renderer, not the controller's own copy.
// The -1 default marks a property that was never set, which keeps it apart from the real values 0
// and 1.
float BlendOf(const EnvironmentController& environment) {
    return environment.parkingPatternRenderers.at(0)->propertyBlock().GetFloat(Shader::PropertyToID("_BlendCoef"),
                                                                               -1.0f);
}

// Every piece where the layout of this size puts it.
void ExpectLaidOut(const EnvironmentController& e, Vector2 size, bool transition) {
    const float w = size.x, h = size.y;
    const std::string at = std::to_string(w) + " x " + std::to_string(h);
    // The top and bottom strips sit 4.75 in from their ends, together 9.5, and the middle strip
    // fills what is left plus a small overlap. For a height of 12 that is 2.5 + 0.04 = 2.54 after
    // Init and 2.55 after a transition. Lots of 9.5 or less leave only the overlap.
    const float middle = (h > 9.5f ? h - 9.5f : 0.0f) + (transition ? 0.05f : 0.04f);
    ExpectNear(e.topEnvironment->position(), {0, 0, h + 5}, "topEnvironment " + at);
    ExpectNear(e.rightEnvironment->position(), {w + 5, 0, h}, "rightEnvironment " + at);
    ExpectNear(e.bottomEnvironment->position(), {w, 0, -5}, "bottomEnvironment " + at);
    // The layout writes a single horizontal coordinate of a border and must leave the other as the
    // test scene placed it. For the bottom border the half width goes into local z, not x as for
    // the top one.
    const float kept = flowtest::kBorderKeptCoordinate;
    ExpectNear(e.leftBorder->localPosition(), {kept, 0, h * 0.5f}, "leftBorder " + at);
    ExpectNear(e.rightBorder->localPosition(), {kept, 0, h * 0.5f}, "rightBorder " + at);
    ExpectNear(e.topBorder->localPosition(), {w * 0.5f, 0, kept}, "topBorder " + at);
    ExpectNear(e.bottomBorder->localPosition(), {kept, 0, w * 0.5f}, "bottomBorder " + at);
    ExpectNear(e.leftBorder->localScale(), {h - 1.5f, 1, 1}, "side border scale " + at);
    ExpectNear(e.topBorder->localScale(), {w - 1.5f, 1, 1}, "end border scale " + at);
    ExpectNear(e.bottomBorder->localScale(), {w - 1.5f, 1, 1}, "end border scale " + at);
    ExpectNear(e.topRoad->position(), {-0.25f, 0, h + 0.25f}, "topRoad " + at);
    ExpectNear(e.rightRoad->position(), {w + 0.25f, 0, h + 0.25f}, "rightRoad " + at);
    ExpectNear(e.bottomRoad->position(), {w + 0.25f, 0, -0.25f}, "bottomRoad " + at);
    ExpectNear(e.bottomParking->position(), {w + 0.25f, 0, 4.75f}, "bottomParking " + at);
    ExpectNear(e.bottomParking->localScale(), {w + 0.5f, 1, 5}, "bottomParking scale " + at);
    // The middle strip lies 0.01 above its neighbours and starts at 4.73, slightly before 4.75.
    // For a height of 12 it reaches 4.73 + 2.54 = 7.27, just past the top strip's 7.25.
    ExpectNear(e.middleParking->position(), {-0.25f, 0.01f, 4.73f}, "middleParking " + at);
    ExpectNear(e.middleParking->localScale(), {w + 0.5f, 1, middle}, "middleParking scale " + at);
    ExpectNear(e.topParking->position(), {-0.25f, 0, h - 4.75f}, "topParking " + at);
    ExpectNear(e.topParking->localScale(), {w + 0.5f, 1, 5}, "topParking scale " + at);
}

}  // namespace

TEST(EnvironmentController, LayoutNumbersFollowTheLotSize) {
    struct Case {
        Vector2 size;
        float middleInit, middleTransition, tilingX;
    };
    // The tiling is the width divided by 3 and cut to a whole number: 8 gives 2, 11.8 gives 3, and
    // 2.9 gives 0. Heights of 9 and exactly 9.5 cover the lower limit of the middle strip, where a
    // plain h - 9.5 would turn negative for 9.
    for (const Case c : {Case{{6, 12}, 2.54f, 2.55f, 2}, Case{{15, 15}, 5.54f, 5.55f, 5},
                         Case{{8, 9}, 0.04f, 0.05f, 2}, Case{{20, 9.5f}, 0.04f, 0.05f, 6},
                         Case{{2.9f, 30}, 20.54f, 20.55f, 0}, Case{{11.8f, 10}, 0.54f, 0.55f, 3}}) {
        const auto init = EnvironmentController::LayoutFor(c.size, false);
        const auto transition = EnvironmentController::LayoutFor(c.size, true);
        EXPECT_NEAR(init.middleParkingScale.z, c.middleInit, 1e-4f) << c.size.x << " x " << c.size.y;
        EXPECT_NEAR(transition.middleParkingScale.z, c.middleTransition, 1e-4f) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(init.tiling, Vector4(c.tilingX, 1, 0, 0)) << c.size.x << " x " << c.size.y;
    }
}

TEST(EnvironmentController, InitLaysTheLotOutAtOnceAndClearTurnsThePatternOff) {
    FlowScene scene;
    EnvironmentController* environment = flowtest::MakeEnvironment();
    ASSERT_EQ(environment->parkingPatternRenderers.size(), 3u);
    // Both passes use the same environment, so the second also shows that Init overwrites the
    // blend left by the first.
    for (const bool clear : {true, false}) {
        const Level level(Vector2(6, 12));
        environment->Init(level, clear);
        ExpectLaidOut(*environment, level.Size(), false);
        EXPECT_EQ(BlendOf(*environment), clear ? 1.0f : 0.0f);
        // The three strips must carry the same tiling, 6 / 3 = 2, not just the one BlendOf reads.
        for (MeshRenderer* strip : environment->parkingPatternRenderers)
            EXPECT_EQ(strip->propertyBlock().GetVector(Shader::PropertyToID("_Tiling")), Vector4(2, 1, 0, 0));
    }
}

TEST(EnvironmentController, TransitionMovesToTheNewSizeAndBlendsThePatternIn) {
    FlowScene scene;
    EnvironmentController* environment = flowtest::MakeEnvironment();
    // Starts from a larger, cleared lot so that position, scale and blend all have a way to go:
    // topEnvironment travels from z = 20 to 17 and the blend from 1 to 0.
    environment->Init(Level(Vector2(15, 15)), true);
    const Level next(Vector2(6, 12));
    environment->NewLevelTransition(next);
    EXPECT_EQ(environment->Tiling(), Vector4(2, 1, 0, 0)) << "the tiling changes at once";
    scene.runner.AdvanceSeconds(0.25f);
    // The range around 0.5 allows for frame granularity while still proving that the blend is
    // gradual and about halfway at 0.25 s.
    EXPECT_GT(environment->BlendCoef(), 0.4f);
    EXPECT_LT(environment->BlendCoef(), 0.6f);
    EXPECT_GT(environment->topEnvironment->position().z, 17.0f) << "still on its way";
    scene.runner.AdvanceSeconds(0.3f);
    // Checked at 0.55 s, when the moves are over. The transition flag selects the 0.05 overlap, so
    // the middle strip measures 2.55 here and not the 2.54 that Init would give.
    ExpectLaidOut(*environment, next.Size(), true);
    EXPECT_EQ(BlendOf(*environment), 0.0f);

    environment->BlendToClear();
    scene.runner.AdvanceSeconds(0.6f);
    EXPECT_EQ(BlendOf(*environment), 1.0f);
}

TEST(EnvironmentController, EachRoadEndsAtItsOwnEndPointAndAnythingElseAtTheLeftExit) {
    FlowScene scene;
    EnvironmentController* e = flowtest::MakeEnvironment();
    e->Init(Level(Vector2(10, 15)), false);
    EXPECT_EQ(e->GetFinishPosition(e->rightRoad), e->rightRoadEndPoint->position());
    EXPECT_EQ(e->GetFinishPosition(e->topRoad), e->topRoadEndPoint->position());
    EXPECT_EQ(e->GetFinishPosition(e->bottomRoad), e->bottomRoadEndPoint->position());
    // Null and a transform that is not a road both fall back to the left exit, so callers get a
    // usable position for either.
    EXPECT_EQ(e->GetFinishPosition(nullptr), e->leftOutRoadEndPoint->position());
    EXPECT_EQ(e->GetFinishPosition(e->topEnvironment), e->leftOutRoadEndPoint->position());
    // Guards the checks above: if these two points coincided, a lookup that always took the
    // fallback would go unnoticed for the right road.
    EXPECT_NE(e->rightRoadEndPoint->position(), e->leftOutRoadEndPoint->position());
}

TEST(EnvironmentController, ANewEnvironmentCopiesTheLayoutAndPanelsOfTheOldOne) {
    FlowScene scene;
    EnvironmentController* old = flowtest::MakeEnvironment();
    const Level level(Vector2(7, 13));
    old->Init(level, true);
    old->winAmountOfCoins = 9;
    EnvironmentController* fresh = flowtest::MakeEnvironment();
    // This overload takes its state from another environment instead of a level. The copy must
    // have the 0.04 overlap of a direct Init, and the blend, tiling, coin amount and panel font
    // size of the old one.
    fresh->Init(*old);
    ExpectLaidOut(*fresh, level.Size(), false);
    EXPECT_EQ(fresh->Tiling(), old->Tiling());
    EXPECT_EQ(BlendOf(*fresh), 1.0f);
    EXPECT_EQ(fresh->winAmountOfCoins, 9);
    EXPECT_EQ(fresh->GetEnvironmentStartPanel()->tapToPlayText->fontSize(),
              old->GetEnvironmentStartPanel()->tapToPlayText->fontSize());
}

TEST(EnvironmentStartPanel, SizesFollowTheShorterSideOfTheLot) {
    struct Case {
        Vector2 size;
        float title, titleHeight, tapHeight;
        int font;
    };
    // The canvas has 100 units per lot unit on both sides, while the widgets scale with the
    // shorter side. For 20 x 9 that side is 9: title width 80 * 9 = 720, height half of that, tap
    // height 16 * 9 = 144 and font 10 * 9 = 90.
    for (const Case c : {Case{{20, 9}, 720, 360, 144, 90}, Case{{10, 15}, 800, 400, 160, 100},
                         Case{{6, 12}, 480, 240, 96, 60}, Case{{12, 12}, 960, 480, 192, 120}}) {
        const auto s = EnvironmentStartPanel::SizesFor(c.size.x, c.size.y);
        EXPECT_FLOAT_EQ(s.canvasWidth, c.size.x * 100);
        EXPECT_FLOAT_EQ(s.canvasHeight, c.size.y * 100);
        EXPECT_FLOAT_EQ(s.titleWidth, c.title);
        EXPECT_FLOAT_EQ(s.titleHeight, c.titleHeight);
        EXPECT_FLOAT_EQ(s.tapWidth, c.title);
        EXPECT_FLOAT_EQ(s.tapHeight, c.tapHeight);
        EXPECT_EQ(s.tapFontSize, c.font) << c.size.x << " x " << c.size.y;
    }
}

TEST(EnvironmentStartPanel, FadeOutCancelsAFadeInStillWaitingForItsDelay) {
    FlowScene scene;
    EnvironmentStartPanel* panel = flowtest::MakeEnvironment()->GetEnvironmentStartPanel();
    panel->startCanvasGroup->alpha(0.0f);
    panel->FadeIn(0.5f, 0.3f);
    // Only 0.1 s passes, so the fade in has not begun to change alpha when the fade out is
    // requested.
    scene.runner.AdvanceSeconds(0.1f);
    panel->FadeOut(0.5f);
    scene.runner.AdvanceSeconds(1.5f);
    // Long enough for both fades to have ended: a fade in that survived would have brought alpha
    // to 1 by now. The second fade in then shows that cancelling one does not block later ones.
    EXPECT_EQ(panel->Alpha(), 0.0f);
    panel->FadeIn(0.5f, 0.3f);
    scene.runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(panel->Alpha(), 1.0f);
}

TEST(EnvironmentWinPanel, WidgetSizesFollowTheShorterSideOfTheLot) {
    const auto s = EnvironmentWinPanel::SizesFor(10, 15);
    // The base unit is ten times the shorter side, 100 for a side of 10, and widget sizes grow
    // with it: the perfect label is 10 by 2 units and the button 5 by 2.
    EXPECT_FLOAT_EQ(s.a, 100);
    EXPECT_EQ(s.canvas, Vector2(1000, 1500));
    EXPECT_EQ(s.perfect, Vector2(1000, 200));
    EXPECT_EQ(s.perfectPos, Vector2(0, -100));
    EXPECT_EQ(s.perfectFont, 126);
    EXPECT_EQ(s.coinImagePos, Vector2(-100, -400));
    EXPECT_EQ(s.coinsTextPos, Vector2(140, -400));
    EXPECT_EQ(s.coinsFont, 87);
    EXPECT_EQ(s.button, Vector2(500, 200));
    EXPECT_EQ(s.x3Pos, Vector2(0, 50));
    EXPECT_EQ(s.normalPos, Vector2(0, 300));
    EXPECT_EQ(s.videoImagePos, Vector2(-130, 0));
    EXPECT_EQ(s.x3Font, 80);
    EXPECT_EQ(s.noThanks, Vector2(1000, 110));
    EXPECT_EQ(s.noThanksFont, 79);
    // The offset is taken from the whole-number font size above, 79 * 0.6944444, about 54.86, so a
    // change in how that font is cut also moves this text.
    EXPECT_NEAR(s.noThanksPos.y, 79 * 0.6944444f, 1e-4f);

    // A side of 7.3 gives font sizes with fractions, which tells cutting from rounding: rounding
    // would give 92 and 64 instead of 91 and 63.
    const auto odd = EnvironmentWinPanel::SizesFor(7.3f, 20);
    EXPECT_FLOAT_EQ(odd.a, 73);
    EXPECT_EQ(odd.perfectFont, 91);  // 146 / 200 x 126 = 91.98, cut
    EXPECT_EQ(odd.coinsFont, 63);    // 63.875
}
