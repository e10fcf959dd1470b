#include "progression/DataManager.h"

#include <algorithm>

#include "common/StaticResets.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/LoseGameUI.h"
#include "props/PropIndex.h"
#include "props/PropManager.h"
#include "puzzle/LevelObjectsSpawner.h"

std::vector<PropInfor> DataManager::PropInfors;

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

constexpr int kRemoveCarsWithoutAds = 20;

PropInfor* Prop(int index) {
    if (index < 0 || index >= static_cast<int>(DataManager::PropInfors.size())) return nullptr;
    return &DataManager::PropInfors[static_cast<std::size_t>(index)];
}

bool HasNegativeAmount(const PropInfor& infor) {
    for (const propTap& t : infor.Count)
        if (t.over80 < 0 || t.over60 < 0 || t.over50 < 0 || t.over40 < 0 || t.over30 < 0 || t.overOther < 0)
            return true;
    return false;
}
}  // namespace

void DataManager::Awake() {
    Singleton<DataManager>::Awake();
    ResetState();
}

void DataManager::ResetState() { PropInfors.clear(); }

void DataManager::LoadPropInfors(const std::vector<PropInfor>& infors, const std::string& levelName) {
    PropInfors = infors;
    for (std::size_t i = 0; i < PropInfors.size(); ++i) {
        PropInfor& infor = PropInfors[i];
        const std::string prop = "prop " + std::to_string(i + 1);
        if (infor.Count.empty()) {
            Log::Warning("DataManager: level " + levelName + " offers no " + prop + " (its group is empty)");
        } else if (HasNegativeAmount(infor)) {
            Log::Warning("DataManager: level " + levelName + " gives a negative amount for " + prop +
                         "; the prop is not offered");
            infor.Count.clear();
        }
        infor.MaxUseTimes = static_cast<int>(infor.Count.size());
        infor.CurUseTimes = std::min(infor.CurUseTimes, infor.MaxUseTimes);
    }
}

bool DataManager::CheckPropDataHaveUseTimes(int index) {
    const PropInfor* prop = Prop(index);
    return prop && prop->CurUseTimes < prop->MaxUseTimes;
}

const propTap* DataManager::CurrentPropTap(int index) {
    const PropInfor* prop = Prop(index);
    if (!prop || prop->CurUseTimes < 0 || prop->CurUseTimes >= prop->MaxUseTimes ||
        prop->CurUseTimes >= static_cast<int>(prop->Count.size()))
        return nullptr;
    return &prop->Count[static_cast<std::size_t>(prop->CurUseTimes)];
}

int DataManager::CurrentPropCount(int index) {
    const propTap* use = CurrentPropTap(index);
    return use ? use->getCount(LevelObjectsSpawner::GetRestCar()) : 0;
}

int DataManager::CurrentPropRange() { return propTap::getCountRange(LevelObjectsSpawner::GetRestCar()); }

void DataManager::UseProp(int index) {
    if (!CheckPropDataHaveUseTimes(index)) return;
    const int amount = CurrentPropCount(index);
    switch (index) {
        case PropIndex::kAddSteps:
            PropManager::AddStepRemain(amount);
            break;
        case PropIndex::kRemoveCar:
            PropManager::RemoveRandomCar(MiniManage::isHaveAD ? amount : kRemoveCarsWithoutAds);
            break;
        case PropIndex::kAddTime:
            PropManager::AddTimeCountDown(static_cast<float>(amount));
            GameController::IsActiveTimeCountDown(true);
            break;
        case PropIndex::kShortenCar:
            PropManager::ReduceCar(amount);
            break;
        case PropIndex::kHyalineCar:
            PropManager::HyalineCar(amount);
            break;
        default:
            break;
    }
    // Without ads a video counts as watched at once and no use is counted, so no prop runs out.
    if (MiniManage::isHaveAD) Prop(index)->CurUseTimes += 1;
}

bool DataManager::CheckPropDataCanUse(int index) {
    const PropInfor* prop = Prop(index);
    return prop && prop->IsActive;
}

bool DataManager::judgeProp(int index, bool) {
    if (CheckPropDataHaveUseTimes(index)) return false;
    if (LoseGameUI* lose = LoseGameUI::Instance()) lose->ShowLosePanelEvent(true);
    return true;
}

int DataManager::Get1970ToNowDay(std::int64_t unixSeconds) {
    std::int64_t day = unixSeconds / kSecondsPerDay;
    if (unixSeconds % kSecondsPerDay < 0) --day;
    return static_cast<int>(day);
}

namespace {
[[maybe_unused]] const bool registered = StaticResets::Add("DataManager", &DataManager::ResetState);
}  // namespace
