/*
 * Runs the overlay that stands in for ads and shares inside a headless engine, and checks both
 * what is on screen and what the game is told. Requests enter through ADManager or MiniManage and
 * come up on the one AdOverlay, whose buttons the tests press. Rewards and play times are read
 * after at least one more frame, so the tests act, advance the runner, then check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/ADManager.h"
#include "platform/AdOverlay.h"
#include "platform/MiniManage.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/OverlayHost.h"

namespace {

class Overlay : public ::testing::Test {
protected:
    Overlay() {
        // This state is static and outlives a test, so it is cleared before the host and bridge
        // are set up. The banner test relies on that when it reads an untouched -30.
        MiniManage::ResetState();
        ADManager::ResetState();
        NativeHost::Install(std::make_shared<OverlayHost>());
        bridge = &Nativebridge::Create();
    }
    ~Overlay() override { NativeHost::Install(nullptr); }

    // A tap on the middle of the button, as the player's finger gives it.
    void Tap(Button& button) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (10, 20) and
        // (30, 60) give (20, 40).
        const auto corners = button.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
        runner.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    HeadlessRunner runner;
    Nativebridge* bridge = nullptr;
};

}  // namespace

TEST_F(Overlay, AVideoGrantsOnlyWhenWatchedToTheEnd) {
    int granted = 0;
    ADManager::WatchAD([&] { ++granted; }, "MainPanel", "EnergyVideo_Start", "1");
    AdOverlay& overlay = AdOverlay::Get();
    ASSERT_TRUE(overlay.videoShown());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still under the video";
    runner.AdvanceSeconds(2.0f);
    EXPECT_FALSE(overlay.closeVideoButton->gameObject().activeInHierarchy()) << "no close before the end";
    overlay.giveUpButton->OnSubmit();
    // These frames give a late reward time to arrive, so the zero below means that giving up pays
    // nothing.
    runner.AdvanceFrames(2);
    EXPECT_FALSE(overlay.videoShown());
    EXPECT_EQ(granted, 0);

    ADManager::WatchAD([&] { ++granted; }, "MainPanel", "EnergyVideo_Start", "1");
    ASSERT_TRUE(overlay.videoShown());
    // The video must reach its end although the time scale is 0, so its countdown cannot depend on
    // scaled game time.
    runner.AdvanceSeconds(AdOverlay::kVideoSeconds + 0.1f);
    ASSERT_TRUE(overlay.closeVideoButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(overlay.giveUpButton->gameObject().activeInHierarchy());
    EXPECT_EQ(granted, 0) << "the reward comes when the player closes the video";
    Tap(*overlay.closeVideoButton);
    runner.AdvanceFrames(2);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(overlay.videoShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Overlay, AnInterstitialRestartsItsGateAndTheBannerHidesWhenAsked) {
    runner.AdvanceSeconds(31.0f);
    MiniManage::showInterstitialAd();
    AdOverlay& overlay = AdOverlay::Get();
    EXPECT_TRUE(overlay.interstitialShown());
    overlay.closeInterstitialButton->OnSubmit();
    EXPECT_FALSE(overlay.interstitialShown());
    runner.AdvanceFrames(1);
    EXPECT_EQ(bridge->_lastInterADPlayTime, 31);

    MiniManage::showBannerAd(true);
    EXPECT_TRUE(overlay.bannerShown());
    runner.AdvanceFrames(1);
    EXPECT_EQ(bridge->_lastBannerADPlayTime, -30) << "a shown banner does not restart its gate";
    runner.AdvanceSeconds(2.0f);
    MiniManage::showBannerAd(false);
    EXPECT_FALSE(overlay.bannerShown()) << "a hide soon after the show";
}

TEST_F(Overlay, AShareShowsAShortCardThatGoesByItself) {
    MiniManage::shareRecord(nullptr, nullptr);
    AdOverlay& overlay = AdOverlay::Get();
    EXPECT_TRUE(overlay.sharedShown());
    // Checks both sides of the limit: 0.2 s before it the card is still up, and 0.4 s later, 0.2 s
    // past it, the card is gone.
    runner.AdvanceSeconds(AdOverlay::kSharedSeconds - 0.2f);
    EXPECT_TRUE(overlay.sharedShown());
    runner.AdvanceSeconds(0.4f);
    EXPECT_FALSE(overlay.sharedShown());
}
