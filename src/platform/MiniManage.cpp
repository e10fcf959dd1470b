/*
 * Takes the game's requests for ads, sharing and analytics, and keeps static counters and a list
 * of what was asked. Ad and share requests pass this class's own conditions and then go to the
 * Nativebridge, if there is one. Analytics events go only to the log and the list. All state is
 * static, so ResetState has to restore every member to its starting value.
 */
#include "platform/MiniManage.h"

#include "common/StaticResets.h"
#include "engine/core/Log.h"
#include "platform/ADManager.h"
#include "platform/Nativebridge.h"

bool MiniManage::isHaveAD = true;
bool MiniManage::bannerShown = false;
int MiniManage::interstitialsShown = 0;
std::vector<AnalyticsEvent> MiniManage::reported;
std::function<std::string()> MiniManage::levelTypeName;

namespace {
// Events are kept for tests and diagnostics only; a long session must not grow the list without bound.
constexpr std::size_t kKeptEvents = 4096;

void Keep(AnalyticsEvent event) {
    // Drops the older half in one go, so that the remaining events are not shifted on every call:
    // at 4096 entries the first 2048 go, and the new event makes 2049.
    if (MiniManage::reported.size() >= kKeptEvents)
        MiniManage::reported.erase(MiniManage::reported.begin(), MiniManage::reported.begin() + kKeptEvents / 2);
    MiniManage::reported.push_back(std::move(event));
}

Nativebridge* Bridge() {
    Nativebridge* bridge = Nativebridge::Instance();
    if (!bridge) Log::Warning("MiniManage: there is no Nativebridge; the advertisement request is dropped");
    return bridge;
}
}  // namespace

void MiniManage::ResetState() {
    isHaveAD = true;
    bannerShown = false;
    interstitialsShown = 0;
    reported.clear();
    levelTypeName = nullptr;
}

void MiniManage::showBannerAd(bool show) {
    bannerShown = show;
    if (Nativebridge* bridge = Bridge()) bridge->ShowBanner(show);
}

void MiniManage::showInterstitialAd() {
    if (!isHaveAD) return;
    Log::Info("---mini---ShowInterstitialAd---");
    if (!ADManager::ExtraInterstitialConditionsHold()) return;
    // Counted before the bridge is looked up, so a request that finds no bridge counts too.
    ++interstitialsShown;
    if (Nativebridge* bridge = Bridge()) bridge->ShowInterstitialAd();
}

void MiniManage::showRewardedVideoAd(EventCallBack successCallback, EventCallBack, EventCallBack) {
    Log::Info("---mini---showRewardedVideo---");
    if (!isHaveAD) {
        if (successCallback) successCallback();
        return;
    }
    // With no failure handler, the bridge keeps the reward handler when the host reports the video
    // closed, so a reward reported after that still arrives. Without a bridge the success handler
    // does not run.
    if (Nativebridge* bridge = Bridge()) bridge->ShowRewardedVideoAd(std::move(successCallback), nullptr, nullptr);
}

void MiniManage::vibrate(bool, int) {}

void MiniManage::shareRecord(EventCallBack, EventCallBack) {
    Log::Info("------------->>shareRecord");
    if (Nativebridge* bridge = Bridge()) bridge->ShareRecord();
}

void MiniManage::ReportEvent(const std::string& eventName, const std::string& location, const std::string& name,
                             const std::string& type) {
    if (!isHaveAD) Log::Info("埋点-------" + eventName + "--" + location + "--" + name + "--" + type);
    Keep({eventName, location, name, type});
}

void MiniManage::ReportEvent(const std::string& eventName, const std::string& location, const std::string& name,
                             const std::string& type, const std::string& level, const std::string& time,
                             const std::string& num, const std::string& range) {
    const std::string levelType = levelTypeName ? levelTypeName() : "main";
    // For example, name "win", level "3", time "42", num "1" and range "0" give
    // "win_lvType-main_level3_time42_num1_range0". The result takes the place of the plain name in
    // the kept event.
    const std::string composed =
        name + "_lvType-" + levelType + "_level" + level + "_time" + time + "_num" + num + "_range" + range;
    Log::Info("埋点--->" + composed);
    Keep({eventName, location, composed, type});
}

namespace {
// The constant exists for its initializer, which registers ResetState during static
// initialization.
[[maybe_unused]] const bool registered = StaticResets::Add("MiniManage", &MiniManage::ResetState);
}  // namespace
