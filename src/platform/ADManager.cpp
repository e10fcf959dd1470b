/*
 * Requests rewarded videos and keeps a list of extra conditions for interstitials. The WatchAD
 * overloads report a "video" event and then pass the request to MiniManage, while
 * ShowRewardedVideo goes to Nativebridge and reports no event itself. The conditions live in
 * static state that ResetState clears.
 */
#include "platform/ADManager.h"

#include <memory>

#include "common/StaticResets.h"
#include "engine/core/Log.h"
#include "platform/Nativebridge.h"

std::map<int, std::function<bool()>> ADManager::conditions;
int ADManager::lastConditionId = 0;

void ADManager::ResetState() {
    conditions.clear();
    lastConditionId = 0;
}

void ADManager::WatchAD(EventCallBack successCallback, const std::string& loaction, const std::string& name,
                        const std::string& type) {
    WatchAD(std::move(successCallback), WatchADFailCallBack, loaction, name, type);
}

void ADManager::WatchAD(EventCallBack successCallback, const std::string& loaction, const std::string& name,
                        const std::string& type, const std::string& level, const std::string& time,
                        const std::string& num, const std::string& range) {
    MiniManage::ReportEvent("video", loaction, name, type, level, time, num, range);
    MiniManage::showRewardedVideoAd(std::move(successCallback), WatchADFailCallBack, nullptr);
}

void ADManager::WatchAD(EventCallBack successCallback, EventCallBack failCallBack, const std::string& loaction,
                        const std::string& name, const std::string& type) {
    MiniManage::ReportEvent("video", loaction, name, type);
    MiniManage::showRewardedVideoAd(std::move(successCallback), std::move(failCallBack), nullptr);
}

int ADManager::AddExtraInterstitialCondition(std::function<bool()> condition) {
    // Ids start at 1 and rise, so the map asks the conditions in the order they were added.
    // ResetState restarts the numbering, so an id from before a reset must not be used after it.
    conditions.emplace(++lastConditionId, std::move(condition));
    return lastConditionId;
}

void ADManager::RemoveExtraInterstitialCondition(int id) { conditions.erase(id); }

bool ADManager::ExtraInterstitialConditionsHold() {
    // Every condition is asked, as each may log why it refuses.
    bool hold = true;
    // Loops over a copy, so a condition may add or remove conditions while it runs. Empty
    // functions are skipped, and with no conditions the answer is true.
    for (const auto& [id, condition] : std::map<int, std::function<bool()>>(conditions))
        if (condition && !condition()) hold = false;
    return hold;
}

void ADManager::ShowRewardedVideo(std::function<void(bool watched)> result) {
    if (!result) result = [](bool) {};
    if (!MiniManage::isHaveAD) {
        result(true);
        return;
    }
    Nativebridge* bridge = Nativebridge::Instance();
    if (!bridge) {
        Log::Warning("ADManager: there is no Nativebridge to show a rewarded video; nothing is granted");
        result(false);
        return;
    }
    // Both callbacks share one stored function, so whatever state it carries is the same for
    // either outcome.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(result));
    bridge->ShowRewardedVideoAd([answer] { (*answer)(true); }, [answer] { (*answer)(false); }, nullptr);
}

namespace {
// Registers the reset during static initialisation, with no call needed from elsewhere.
[[maybe_unused]] const bool registered = StaticResets::Add("ADManager", &ADManager::ResetState);
}  // namespace
