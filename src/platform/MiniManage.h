#pragma once
// The mini-game facade the game calls for ads and analytics: the analytics events in their short and long
// forms (logged as the facade logs them, and kept in a list for tests and diagnostics), and the banner, the
// interstitial and the rewarded video, handed to the bridge (Nativebridge) and through it to the host. A build
// without ads (isHaveAD false) grants rewards at once and asks the host for nothing.

#include <functional>
#include <string>
#include <vector>

using EventCallBack = std::function<void()>;

struct AnalyticsEvent {
    std::string eventName, location, name, type;
};

class MiniManage {
public:
    static bool isHaveAD;
    // The last banner request; the host shows it when asked.
    static bool bannerShown;
    // Interstitials handed to the bridge (requests the advertisement manager's conditions let through; the
    // bridge's own 30 s gate comes after).
    static int interstitialsShown;
    // Every event built, oldest first.
    static std::vector<AnalyticsEvent> reported;
    // The type of the level being played ("main" or "challenge") for the long event form. The game sets it; the
    // facade knows nothing of levels. Unset reads as "main".
    static std::function<std::string()> levelTypeName;

    static void showBannerAd(bool show);
    static void showInterstitialAd();
    // The success handler runs once the host reports the video watched; the failure and error handlers are
    // dropped, as the host has no failure callback. Without ads the success handler runs at once.
    static void showRewardedVideoAd(EventCallBack successCallback, EventCallBack failCallback,
                                    EventCallBack errCallack);
    // Accepted and ignored: the haptic cue the player feels is the audio player's short vibration.
    static void vibrate(bool islong, int time);
    // Logged and handed to the host, which shares the game its own way (the desktop says so on a card, the page
    // uses the browser's share sheet or copies its address). The host reports nothing back: neither handler runs.
    static void shareRecord(EventCallBack successCallback, EventCallBack failCallback);
    static void ReportEvent(const std::string& eventName, const std::string& location, const std::string& name,
                            const std::string& type);
    static void ReportEvent(const std::string& eventName, const std::string& location, const std::string& name,
                            const std::string& type, const std::string& level, const std::string& time,
                            const std::string& num, const std::string& range);

    static void ResetState();
};
