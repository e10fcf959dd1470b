// The desktop's banner strip in the real game: it shows and hides when the game asks (no hide is dropped), it
// takes the taps that land on it, and on every screen where it can show no text or control of the game lies
// under it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerRun.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "platform/AdOverlay.h"
#include "platform/OverlayHost.h"
#include "progression/LoseGameUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"

namespace {

using e2e::PlayerRun;

// The game with the desktop's own host, whose banner is the overlay's strip.
struct OverlayRun : PlayerRun {
    OverlayRun() : PlayerRun(true, true, false) {
        FirstSceneOptions options;
        options.game.dataFolder = e2e::ShippedContent();
        options.game.host = std::make_shared<OverlayHost>();
        built = FirstScene::Build(options);
    }
};

float StripTop() {
    GameObject* strip = GameObject::Find("Banner");
    return strip ? strip->GetComponent<RectTransform>()->GetWorldCorners()[2].y : 0.0f;
}

void CollectCovered(Transform& node, float stripTop, std::vector<std::string>& covered) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    const Text* text = object.GetComponent<Text>();
    const bool shown = (text && !text->text().empty() && text->color().w > 0.0f) || object.GetComponent<Button>();
    if (RectTransform* rect = object.GetComponent<RectTransform>(); rect && shown) {
        const auto corners = rect->GetWorldCorners();
        if (corners[0].y < stripTop - 0.5f) covered.push_back(object.name());
    }
    for (int i = 0; i < node.childCount(); ++i) CollectCovered(*node.GetChild(i), stripTop, covered);
}

// The game's texts and controls on the screen whose bottom edge lies in the strip.
std::vector<std::string> UnderTheStrip() {
    std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    std::vector<std::string> covered;
    for (Canvas* canvas : roots)
        if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay &&
            canvas->gameObject().name() != AdOverlay::kObjectName)
            CollectCovered(canvas->transform(), StripTop(), covered);
    return covered;
}

void CloseInterstitial(AdOverlay& overlay) {
    if (overlay.interstitialShown()) overlay.closeInterstitialButton->OnSubmit();
}

}  // namespace

TEST(Banner, ShowsAndHidesWhenAskedAndCoversNothingOfTheGame) {
    OverlayRun run;
    ASSERT_TRUE(run.built);
    AdOverlay& overlay = AdOverlay::Get();
    run.runner.AdvanceSeconds(0.5f);
    ASSERT_TRUE(overlay.bannerShown()) << "the game shows the banner as it starts";
    EXPECT_EQ(UnderTheStrip(), std::vector<std::string>{}) << "the loading screen";

    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(overlay.bannerShown());
    EXPECT_EQ(UnderTheStrip(), std::vector<std::string>{}) << "the home screen";

    ASSERT_TRUE(run.Tap("MainPlayButton_N"));
    run.runner.AdvanceFrames(2);
    EXPECT_FALSE(overlay.bannerShown()) << "a level hides the banner, seconds after it was shown";
    ASSERT_TRUE(
        run.AdvanceUntil([] { return UITouchHandler::Enabled && GameController::isActiveTimeCountDown; }, 20.0f));

    GameStatesUI& hud = *GameStatesUI::Instance();
    hud.IsShowAddStepEvent(true);
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(overlay.bannerShown());
    EXPECT_EQ(UnderTheStrip(), std::vector<std::string>{}) << "a level with the add-steps offer open";
    hud.IsShowAddStepEvent(false);
    run.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(overlay.bannerShown());

    WinGameUI::Instance()->ShowWinPanelEvent(true);
    run.runner.AdvanceSeconds(1.0f);
    CloseInterstitial(overlay);
    ASSERT_TRUE(overlay.bannerShown());
    EXPECT_EQ(UnderTheStrip(), std::vector<std::string>{}) << "the win screen";
    WinGameUI::Instance()->ShowWinPanelEvent(false);

    LoseGameUI::Instance()->ShowLosePanelEvent(true);
    run.runner.AdvanceSeconds(1.0f);
    CloseInterstitial(overlay);
    EXPECT_EQ(UnderTheStrip(), std::vector<std::string>{}) << "the lose screen";
}

// On the home screen a tap on the lot starts the game: one on the strip over the lot must not.
TEST(Banner, TakesTheTapsThatLandOnIt) {
    OverlayRun run;
    ASSERT_TRUE(run.built);
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(AdOverlay::Get().bannerShown());
    run.runner.Tap({375.0f, StripTop() / 2.0f});
    run.runner.AdvanceSeconds(1.0f);
    EXPECT_TRUE(GameController::StartStage) << "the tap went through the strip and started a level";
    EXPECT_FALSE(GameController::isGameStage);
}
