#include "progression/DataManager.h"

#include "common/StaticResets.h"
#include "progression/LoseGameUI.h"

std::vector<PropInfor> DataManager::PropInfors;

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

const PropInfor* Prop(int index) {
    if (index < 0 || index >= static_cast<int>(DataManager::PropInfors.size())) return nullptr;
    return &DataManager::PropInfors[static_cast<std::size_t>(index)];
}
}  // namespace

void DataManager::Awake() {
    Singleton<DataManager>::Awake();
    ResetState();
}

void DataManager::ResetState() { PropInfors.clear(); }

bool DataManager::CheckPropDataHaveUseTimes(int index) {
    const PropInfor* prop = Prop(index);
    return prop && prop->CurUseTimes < prop->MaxUseTimes;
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
