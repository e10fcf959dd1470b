/*
 * Tests the static facades MiniManage, ADManager and RecordManager on top of a Nativebridge and a
 * ScriptedHost, which records the calls made to it and plays back prepared video answers. A video
 * request goes from the facade through the bridge to the host, and the tests run a frame for the
 * host's answer to come back before they count rewards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/TimerManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/RecordManager.h"
#include "platform/ScriptedHost.h"

namespace {
class Facades : public ::testing::Test {
protected:
    // The facades keep their state in statics, so it is reset first. The host has to be installed
    // before Create(), because the bridge calls it while starting up.
    Facades() {
        MiniManage::ResetState();
        ADManager::ResetState();
        RecordManager::ResetState();
        NativeHost::Install(host);
        Nativebridge::Create();
    }
    ~Facades() override { NativeHost::Install(nullptr); }

    HeadlessRunner runner;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(true);
};
}  // namespace

TEST_F(Facades, LongAnalyticsFormJoinsItsValuesIntoTheName) {
    MiniManage::levelTypeName = [] { return "challenge"; };
    MiniManage::ReportEvent("normal", "GamePanel", "PropPanel_id1", "0", "3", "2", "40", "1");
    // Without a levelTypeName function the name falls back to "main".
    MiniManage::levelTypeName = nullptr;
    MiniManage::ReportEvent("normal", "GamePanel", "PropPanel_id1", "0", "0", "0", "0", "0");
    ASSERT_EQ(MiniManage::reported.size(), 2u);
    EXPECT_EQ(MiniManage::reported[0].name, "PropPanel_id1_lvType-challenge_level3_time2_num40_range1");
    EXPECT_EQ(MiniManage::reported[0].location, "GamePanel");
    EXPECT_EQ(MiniManage::reported[1].name, "PropPanel_id1_lvType-main_level0_time0_num0_range0");
}

TEST_F(Facades, RewardedVideoGrantsOnlyAWatchedVideoAndReportsItsStart) {
    int granted = 0;
    // Played back in order: the first video is watched, the second is not, yet both starts are
    // reported.
    host->videoAnswers = {true, false};
    ADManager::WatchAD([&] { ++granted; }, "GamePanel", "SkipLevelVideo_lv1_Start", "1");
    runner.AdvanceFrames(1);
    ADManager::WatchAD([&] { ++granted; }, "GamePanel", "SkipLevelVideo_lv1_Start", "1");
    runner.AdvanceFrames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(host->CountOf("showRewardedVideoAd_Host"), 2);
    ASSERT_EQ(MiniManage::reported.size(), 2u);
    EXPECT_EQ(MiniManage::reported[0].eventName, "video");
    EXPECT_EQ(MiniManage::reported[0].type, "1");

    // A build without ads grants at once, without asking the host.
    MiniManage::isHaveAD = false;
    ADManager::WatchAD([&] { ++granted; }, "MainPanel", "EnergyVideo_Start", "1");
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(host->CountOf("showRewardedVideoAd_Host"), 2);
}

TEST_F(Facades, WithoutABridgeNoVideoIsGranted) {
    DestroyImmediate(&Nativebridge::Instance()->gameObject());
    // watched starts as true so that the false must come from the callback, which arrives without
    // a frame being run.
    bool heard = false, watched = true;
    ADManager::ShowRewardedVideo([&](bool result) {
        heard = true;
        watched = result;
    });
    EXPECT_TRUE(heard);
    EXPECT_FALSE(watched);
}

TEST_F(Facades, InterstitialsNeedEveryExtraCondition) {
    bool allow = false;
    const int id = ADManager::AddExtraInterstitialCondition([&] { return allow; });
    MiniManage::showInterstitialAd();
    EXPECT_EQ(MiniManage::interstitialsShown, 0);
    allow = true;
    MiniManage::showInterstitialAd();
    EXPECT_EQ(MiniManage::interstitialsShown, 1);
    // The condition would still refuse, so the third show passes only because its id was removed.
    allow = false;
    ADManager::RemoveExtraInterstitialCondition(id);
    MiniManage::showInterstitialAd();
    EXPECT_EQ(MiniManage::interstitialsShown, 2);
}

TEST_F(Facades, StoppingTheRecordingAsksTheTimerServiceToDeleteATimerThatNeverStarted) {
    GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    LogCapture log;
    RecordManager::StartRecord();
    RecordManager::StopRecord();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "录屏开始----"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "计时器为空"));
    RecordManager::CurRecordTime(-4.0f);
    EXPECT_EQ(RecordManager::CurRecordTime(), 0.0f);
    RecordManager::CurRecordTime(301.0f);
    // Setting 5 after 301 reads back 0, so the value that follows the crossing of the maximum is
    // dropped.
    RecordManager::CurRecordTime(5.0f);
    EXPECT_EQ(RecordManager::CurRecordTime(), 0.0f) << "past the maximum the time starts again";
}
