// The desktop host in the real game: a reward of the home screen (stamina by video) goes through the bridge to
// the overlay, and the player's taps on the overlay decide whether it is granted.

#include <gtest/gtest.h>

#include <memory>

#include "E2eScene.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "platform/AdOverlay.h"
#include "platform/OverlayHost.h"
#include "progression/StrengthUI.h"

namespace {

// Taps the middle of the button, found as the midpoint of two opposite corners: (100, 200) and
// (300, 260) give (200, 230). It goes through the runner's input like a player's tap, then runs
// two frames before the caller checks the result.
void Tap(e2e::GameSceneRun& game, Button& button) {
    const auto corners = button.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    game.runner.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    game.runner.AdvanceFrames(2);
}

}  // namespace

TEST(AdOverlayInGame, TheStaminaVideoGrantsOnlyWhenWatchedToTheEnd) {
    e2e::GameSceneRun game(e2e::ShippedContent(), std::make_shared<OverlayHost>());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    StrengthUI& strength = *StrengthUI::Instance();
    // Both later checks count from this 3.
    strength.CurStrengthEvent(3);

    strength.RestoreStrengthByWatchADButton();
    AdOverlay& overlay = AdOverlay::Get();
    ASSERT_TRUE(overlay.videoShown());
    game.runner.AdvanceSeconds(1.0f);
    // Giving up after one second closes the video and must leave the stamina unchanged.
    Tap(game, *overlay.giveUpButton);
    EXPECT_FALSE(overlay.videoShown());
    EXPECT_EQ(strength.curStrength, 3);

    strength.RestoreStrengthByWatchADButton();
    ASSERT_TRUE(overlay.videoShown());
    // Runs just past the video's length, so the close button is tapped only after the video has
    // played out.
    game.runner.AdvanceSeconds(AdOverlay::kVideoSeconds + 0.1f);
    Tap(game, *overlay.closeVideoButton);
    EXPECT_FALSE(overlay.videoShown());
    EXPECT_EQ(strength.curStrength, 3 + StrengthUI::kVideoRefill);
}

TEST(AdOverlayInGame, TheVideosButtonsWearTheGamesButtonFace) {
    e2e::GameSceneRun game(e2e::ShippedContent(), std::make_shared<OverlayHost>());
    ASSERT_TRUE(game.built);
    AdOverlay& overlay = AdOverlay::Get();
    // The test advances no frames after the build, so the buttons must have their sprites by then,
    // even with no video shown yet.
    for (Button* button : {overlay.giveUpButton, overlay.closeVideoButton, overlay.closeInterstitialButton})
        EXPECT_NE(button->gameObject().GetComponent<Image>()->sprite(), nullptr) << button->gameObject().name();
}
