#pragma once
// The rewarded-video front every reward goes through: it reports the "video" start event and asks the
// facade for the video. Also the advertisement manager's part the game flow uses: extra conditions an
// interstitial must meet, and a rewarded video whose caller hears both outcomes (through the bridge: our
// own hosts say when a video is closed before its end). Static, as it keeps no state of its own beyond the
// conditions.

#include <functional>
#include <map>
#include <string>

#include "platform/MiniManage.h"

class ADManager {
public:
    static void WatchAD(EventCallBack successCallback, const std::string& loaction, const std::string& name,
                        const std::string& type);
    static void WatchAD(EventCallBack successCallback, const std::string& loaction, const std::string& name,
                        const std::string& type, const std::string& level, const std::string& time,
                        const std::string& num, const std::string& range);
    static void WatchAD(EventCallBack successCallback, EventCallBack failCallBack, const std::string& loaction,
                        const std::string& name, const std::string& type);
    static void WatchADFailCallBack() {}

    // Extra interstitial conditions: an interstitial request goes to the host only when every one holds.
    static int AddExtraInterstitialCondition(std::function<bool()> condition);
    static void RemoveExtraInterstitialCondition(int id);
    static bool ExtraInterstitialConditionsHold();
    // A rewarded video whose result the caller hears either way: watched, or closed before its end. A host that
    // never says a video was closed (the phone's) leaves a video not watched unanswered. Without ads, or
    // without a bridge, the answer comes at once (watched, not watched).
    static void ShowRewardedVideo(std::function<void(bool watched)> result);

    static void ResetState();

private:
    static std::map<int, std::function<bool()>> conditions;
    static int lastConditionId;
};
