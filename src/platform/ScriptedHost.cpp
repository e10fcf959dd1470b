/*
 * Records each call and, for ads, queues the callback a real host would send later.
 */
#include "platform/ScriptedHost.h"

#include <algorithm>

void ScriptedHost::Call(const std::string& method, std::optional<bool> argument) {
    calls.push_back({method, argument});
    if (method == "showRewardedVideoAd_Host" && answersVideos) {
        // With videoAnswers {false, true} the first video is closed early, the second is watched,
        // and later ones follow watchesVideos.
        bool watched = watchesVideos;
        if (!videoAnswers.empty()) {
            watched = videoAnswers.front();
            videoAnswers.pop_front();
        }
        SendCallback(watched ? "Callback_RewardAd" : "Callback_RewardAdClosed");
    } else if (method == "showInterstitialAd_Host" && resetsGates) {
        SendCallback("Callback_ResetCD");
    } else if (method == "showBannerAd_Host" && argument.value_or(false) && resetsGates) {
        // Reached when a banner is shown; hiding one restarts no gate.
        SendCallback("Callback_ResetCD1");
    }
}

int ScriptedHost::CountOf(const std::string& method) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const HostCall& call) { return call.method == method; }));
}
