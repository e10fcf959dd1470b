/*
 * Turns the bridge's method names into AdOverlay screens; a name is matched exactly, the ad and
 * share names first, then the names that are accepted and only logged, and the rest get a warning.
 */
#include "platform/OverlayHost.h"

#include <set>

#include "engine/core/Log.h"
#include "platform/AdOverlay.h"

void OverlayHost::Call(const std::string& method, std::optional<bool> argument) {
    static const std::set<std::string, std::less<>> withoutEffect = {
        "init", "PassAgree", "Login", "AdSDKInit", "AntiInit", "UnionAntiSDKInit", "vibrateShort"};
    if (method == "showRewardedVideoAd_Host") {
        AdOverlay::Get().ShowVideo();
    } else if (method == "showInterstitialAd_Host") {
        AdOverlay::Get().ShowInterstitial();
    } else if (method == "showBannerAd_Host") {
        // A banner call without an argument counts as hide.
        AdOverlay::Get().ShowBanner(argument.value_or(false));
    } else if (method == "shareRecord_Host") {
        AdOverlay::Get().ShowShared();
    } else if (withoutEffect.count(method)) {
        Log::Info("OverlayHost: " + method);
    } else {
        Log::Warning("OverlayHost: the host has no method \"" + method + "\"");
    }
}
