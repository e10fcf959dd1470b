#pragma once
// The one bridge to the host (NativeHost): it calls the host's methods by name, gates banners and interstitials
// on the real-time clock (30 s after the host's last reset of each gate), keeps the one pending reward handler,
// and takes the host's callbacks by name on the main thread, each frame. It lives from its creation to the end
// of the run, across scene loads.
//
// The host's four callbacks: "Callback_RewardAd" (the video was watched to the end: the pending reward runs,
// once), "Callback_ResetCD" and "Callback_ResetCD1" (an interstitial or a banner was shown: its gate restarts),
// "FinishAnti_CallBack" (the anti-addiction check is done: "isAnti" is stored and the game scene loads). Our own
// hosts also send "Callback_RewardAdClosed" when a video is closed before its end; only a request that asked
// to hear that (ADManager::ShowRewardedVideo) is answered by it, so the other requests keep the phone's
// rule: a video not watched grants nothing and its handler stays pending until the next request replaces it.

#include <memory>
#include <optional>
#include <string>

#include "common/Singleton.h"
#include "platform/MiniManage.h"
#include "platform/Platforms.h"

class NativeHost;

class Nativebridge : public Singleton<Nativebridge> {
public:
    static constexpr int BANNER_DURATION = 30;
    static constexpr int INTERAD_DURATION = 30;
    static constexpr const char* kObjectName = "Nativebridge";
    static constexpr const char* kGameScene = "SceneTest";

    bool isAccess = true;
    bool needReport = false;
    Platforms platform = Platforms::ANDROID;
    // The host's handle, taken from the installed host when the bridge starts on ANDROID.
    std::shared_ptr<NativeHost> currentActivity;
    EventCallBack rewardCallback;
    float _BannerAD_Duration = 0.0f;
    int _lastBannerADPlayTime = -BANNER_DURATION;
    float _InterAD_Duration = 0.0f;
    int _lastInterADPlayTime = 0;

    // The bridge of the run: made on the first call (object "Nativebridge", kept across scene loads), with the
    // host installed at that moment.
    static Nativebridge& Create();

    void Init();
    void ShowBanner(bool show);
    void ShowRewardedVideoAd(EventCallBack successCallback, EventCallBack failCallback, EventCallBack errCallack);
    void ShowInterstitialAd();
    void Vibrate();
    // Asks the host to share the game ("shareRecord_Host"); nothing comes back.
    void ShareRecord();
    void AdSDKInit();
    void AntiInit();
    void UnionAntiSDKInit();

    static std::string RandomID();
    static std::string SycnID();

    void Callback_RewardAd(const std::string& argument = {});
    void Callback_RewardAdClosed(const std::string& argument = {});
    void Callback_ResetCD(const std::string& argument = {});
    void Callback_ResetCD1(const std::string& argument = {});
    void FinishAnti_CallBack(const std::string& argument = {});

    // True from a video's request until the host answers that it closed (reward or given up): the game dims its
    // music under it.
    bool videoOnScreen = false;

    // Runs every callback the host has sent since the last call (each frame does this).
    void DeliverCallbacks();

protected:
    void Awake() override;
    void Update() override { DeliverCallbacks(); }

private:
    void CallHost(const std::string& method, std::optional<bool> argument = std::nullopt);
    // The failure handler of a request that asked to hear about a video closed before its end.
    EventCallBack closedCallback;
};
