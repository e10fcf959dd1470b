/*
 * Tests Nativebridge between the ad facades and a ScriptedHost: its start-up calls, which reward
 * callback is honoured, the thirty-second gates, the stored player id and the joined analytics
 * names. Requests are counted at the host, and callbacks come back through
 * NativeHost::SendCallback, after which the tests run a frame before they look at the outcome. The
 * banner gate's time is a field of the bridge, and the facades' static state is reset before each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/ScriptedHost.h"

namespace {

class Bridge : public ::testing::Test {
protected:
    Bridge() {
        MiniManage::ResetState();
        ADManager::ResetState();
        NativeHost::Install(host);
        bridge = &Nativebridge::Create();
    }
    ~Bridge() override { NativeHost::Install(nullptr); }

    // Moves the real-time clock on to the given second since start (whole frames, at least that far).
    void AdvanceTo(float seconds) {
        // Waits on unscaled time, which runs on even when timeScale is 0. The frame limit reckons
        // sixty frames a second from zero plus two spare: AdvanceTo(29.0f) allows 1742.
        runner.AdvanceUntil([&] { return Time::unscaledTime() >= seconds; }, static_cast<int>(seconds * 60) + 2);
    }
    int Requests() const { return host->CountOf("showRewardedVideoAd_Host"); }

    HeadlessRunner runner;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(true);
    Nativebridge* bridge = nullptr;
};

}  // namespace

TEST_F(Bridge, StartsTheHostWithItsThreeCallsInOrderAndStaysAcrossSceneLoads) {
    const std::vector<HostCall> startUp = {{"init", {}}, {"PassAgree", {}}, {"Login", {}}};
    EXPECT_EQ(host->calls, startUp);
    EXPECT_EQ(&Nativebridge::Create(), bridge) << "one bridge per run";

    SceneManager::RegisterScene(Nativebridge::kGameScene, [](Scene&) {});
    // This callback makes the bridge set isAnti to 1 and load the game scene.
    NativeHost::SendCallback("FinishAnti_CallBack", "unused");
    runner.AdvanceFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Nativebridge::kGameScene);
    EXPECT_EQ(Prefs::GetInt("isAnti"), 1);
    EXPECT_EQ(Nativebridge::Instance(), bridge);
    EXPECT_EQ(host->calls, startUp) << "a scene load starts nothing again";
}

TEST_F(Bridge, OutsideTheHostPlatformOrWithAccessOffNothingReachesTheHost) {
    LogCapture log;
    bridge->platform = Platforms::EDITOR;
    bridge->currentActivity = nullptr;
    bridge->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "*********Editor*********"));
    bridge->platform = Platforms::ANDROID;
    bridge->Init();
    // Forgets the calls of start-up and of both Init() runs, so the check below sees only what
    // comes after access is off.
    host->calls.clear();
    bridge->isAccess = false;
    int granted = 0;
    bridge->ShowRewardedVideoAd([&] { ++granted; }, nullptr, nullptr);
    bridge->ShowInterstitialAd();
    bridge->ShowBanner(true);
    bridge->Vibrate();
    bridge->AdSDKInit();
    runner.AdvanceFrames(1);
    EXPECT_TRUE(host->calls.empty());
    // Unlike isHaveAD = false, which grants at once, access off drops the reward.
    EXPECT_EQ(granted, 0);
}

TEST_F(Bridge, OnlyTheLastPendingRewardRunsAndOnlyOnce) {
    // The host records requests but sends no answer, so the test decides when the callbacks come.
    host->answersVideos = false;
    int first = 0, second = 0;
    ADManager::WatchAD([&] { ++first; }, "GamePanel", "PropPanel_id1_Start", "1");
    // Replaces the first pending reward, so the callback can only reach this one.
    ADManager::WatchAD([&] { ++second; }, "GamePanel", "PropPanel_id1_Start", "1");
    EXPECT_EQ(Requests(), 2);
    NativeHost::SendCallback("Callback_RewardAd");
    NativeHost::SendCallback("Callback_RewardAd");  // a host that calls back twice
    runner.AdvanceFrames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Callbacks with no request pending, with arguments, or of a name the bridge does not know.
    LogCapture log;
    // The argument carries no weight: a reward needs a pending request, whatever the callback
    // brings along.
    NativeHost::SendCallback("Callback_RewardAd", "{\"amount\": 99}");
    NativeHost::SendCallback("Callback_RewardAdClosed", "x");
    NativeHost::SendCallback("Callback_Unknown", "");
    runner.AdvanceFrames(1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(log.ContainsFragment("Callback_Unknown"));
}

TEST_F(Bridge, AVideoClosedEarlyGrantsNothingAndLeavesTheRewardPending) {
    host->videoAnswers = {false};
    int granted = 0;
    ADManager::WatchAD([&] { ++granted; }, "MainPanel", "EnergyVideo_Start", "1");
    runner.AdvanceFrames(1);
    EXPECT_EQ(granted, 0);
    NativeHost::SendCallback("Callback_RewardAd");  // late: the phone's host may still grant it
    runner.AdvanceFrames(1);
    EXPECT_EQ(granted, 1);
}

TEST_F(Bridge, TheTwoOutcomeVideoHearsExactlyOneAnswer) {
    std::vector<bool> answers;
    // Each round gets its answer from the host, and then both callbacks arrive once more. They
    // must add nothing, because the request was already answered; a WatchAD reward, in contrast,
    // stays pending after an early close.
    host->videoAnswers = {false, true};
    for (int i = 0; i < 2; ++i) {
        ADManager::ShowRewardedVideo([&](bool watched) { answers.push_back(watched); });
        runner.AdvanceFrames(1);
        NativeHost::SendCallback("Callback_RewardAd");
        NativeHost::SendCallback("Callback_RewardAdClosed");
        runner.AdvanceFrames(1);
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(Bridge, WithoutAdsRewardsComeAtOnceAndTheHostIsNotAsked) {
    MiniManage::isHaveAD = false;
    int granted = 0;
    // The reward runs inside the call, so no frame is needed before the count.
    ADManager::WatchAD([&] { ++granted; }, "GamePanel", "SkipLevelVideo_lv1_Start", "1", "1", "20", "3", "0");
    EXPECT_EQ(granted, 1);
    MiniManage::showInterstitialAd();
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(host->CountOf("showInterstitialAd_Host"), 0);
}

TEST_F(Bridge, InterstitialsWaitThirtySecondsAfterStartAndAfterEachShow) {
    LogCapture log;
    AdvanceTo(29.0f);
    MiniManage::showInterstitialAd();
    EXPECT_EQ(host->CountOf("showInterstitialAd_Host"), 0);
    EXPECT_TRUE(log.ContainsFragment("未到播放时间"));
    AdvanceTo(30.0f);
    MiniManage::showInterstitialAd();
    EXPECT_EQ(host->CountOf("showInterstitialAd_Host"), 1);
    EXPECT_TRUE(log.ContainsFragment("显示inDuration插页广告"));
    runner.AdvanceFrames(1);  // the host answers Callback_ResetCD
    // Refused, since the reset has just restarted the thirty seconds at about 30; 59.5 is
    // therefore still too early and 60.1 is late enough.
    MiniManage::showInterstitialAd();
    AdvanceTo(59.5f);
    MiniManage::showInterstitialAd();
    EXPECT_EQ(host->CountOf("showInterstitialAd_Host"), 1);
    AdvanceTo(60.1f);
    MiniManage::showInterstitialAd();
    EXPECT_EQ(host->CountOf("showInterstitialAd_Host"), 2);
}

TEST_F(Bridge, ABannerResetDropsShowAndHideRequestsForThirtySeconds) {
    MiniManage::showBannerAd(true);
    const std::vector<HostCall> shown = {{"showBannerAd_Host", true}};
    EXPECT_EQ(host->calls.back(), shown.back()) << "the first banner passes at any time";
    runner.AdvanceFrames(1);  // Callback_ResetCD1
    // The gate counts from the reset and not from the request, so the times below are relative to
    // this value.
    const float reset = static_cast<float>(bridge->_lastBannerADPlayTime);
    MiniManage::showBannerAd(false);
    AdvanceTo(reset + 29.5f);
    MiniManage::showBannerAd(false);
    EXPECT_EQ(host->CountOf("showBannerAd_Host"), 1);
    AdvanceTo(reset + 30.0f);
    MiniManage::showBannerAd(false);
    const HostCall hidden = {"showBannerAd_Host", false};
    EXPECT_EQ(host->calls.back(), hidden);
}

TEST_F(Bridge, ThePlayerIdIsMadeOnceAndKeptAcrossRestarts) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("le_bridge_" + Nativebridge::RandomID());
    Prefs::Open(folder);
    const std::string id = Nativebridge::SycnID();
    ASSERT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(Nativebridge::SycnID(), id);
    EXPECT_NE(Nativebridge::RandomID(), id);
    Prefs::Save();
    // Leaves the disk store, so that the id read after reopening must come from what Save() wrote.
    Prefs::OpenMemory();
    Prefs::Open(folder);  // the next start
    EXPECT_EQ(Nativebridge::SycnID(), id);

    // Nine characters with spaces fail the form of sixteen letters and digits, so a new id is made
    // and one warning logged.
    Prefs::SetString("AntiID", "not an id");
    LogCapture log;
    const std::string replaced = Nativebridge::SycnID();
    EXPECT_EQ(replaced.size(), 16u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The store is left before its folder is deleted.
    Prefs::OpenMemory();
    std::filesystem::remove_all(folder);
}

TEST_F(Bridge, TheLongAnalyticsFormJoinsItsValuesIntoOneName) {
    LogCapture log;
    // The last four values are level, time, num and range; "main" is used because no levelTypeName
    // is set.
    MiniManage::ReportEvent("button", "GamePanel", "PropPanel_id1", "0", "12", "30", "2", "3");
    ASSERT_FALSE(MiniManage::reported.empty());
    EXPECT_EQ(MiniManage::reported.back().name, "PropPanel_id1_lvType-main_level12_time30_num2_range3");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "埋点--->PropPanel_id1_lvType-main_level12_time30_num2_range3"));
    MiniManage::isHaveAD = false;
    MiniManage::ReportEvent("button", "MainPanel", "PlayButton", "0");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "埋点-------button--MainPanel--PlayButton--0"));
}
