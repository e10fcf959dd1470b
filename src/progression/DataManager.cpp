/*
 * Keeps the player's stored progress and the level's prop offers. A delay after Start, Init checks
 * the coins, rebuilds the stamina record from Prefs with the time spent away added, counts the
 * start day and loads the tutorial flags; Save does nothing until the stamina record exists. The
 * prop offers are static and come from LoadPropInfors: the checks read them, and UseProp applies
 * the current use and steps to the next one. Stored values that are damaged or out of range are
 * corrected with a warning.
 */
#include "progression/DataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/PrefKey.h"
#include "common/StaticResets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/DateText.h"
#include "progression/LoseGameUI.h"
#include "progression/StrengthUI.h"
#include "props/PropIndex.h"
#include "props/PropManager.h"
#include "puzzle/LevelObjectsSpawner.h"

std::vector<PropInfor> DataManager::PropInfors;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Keys under which players' progress is stored; renaming one would orphan the values already
// saved.
constexpr const char* kCurStrength = "curStrength";
constexpr const char* kCurRestoreStrengthTime = "curRestoreStrengthTime";
constexpr const char* kOldDateTime = "oldDateTime";
constexpr const char* kLastDay = "lastDay";
constexpr const char* kDayNum = "dayNum";

constexpr int kRemoveCarsWithoutAds = 20;

// Null for an index outside the loaded offers. The pointer is good until PropInfors is next
// assigned or cleared.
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

void WarnStored(const std::string& key, const std::string& problem) {
    Log::Warning("DataManager: stored \"" + key + "\" " + problem);
}

template <typename T>
T Reset(const char* key, const char* what, T fallback) {
    WarnStored(key, std::string("is not ") + what + "; it is reset to " + std::to_string(fallback));
    return fallback;
}

template <typename T>
T Clamp(const char* key, T value, T low, T high) {
    const T clamped = std::clamp(value, low, high);
    if (clamped != value)
        WarnStored(key,
                   "= " + std::to_string(value) + " is out of range; it is clamped to " + std::to_string(clamped));
    return clamped;
}

// The int under key: fallback when absent or of another type, clamped into [low, high]. Each correction is a
// warning naming the key.
int StoredInt(const char* key, int fallback, int low, int high) {
    if (!Prefs::HasKey(key)) return fallback;
    const int value = Prefs::GetInt(key, 0);
    // Two reads with different fallbacks agree when an int is stored and differ when the fallback
    // itself comes back: a stored 7 gives 7 and 7, an entry of another type 0 and 1.
    if (value != Prefs::GetInt(key, 1)) return Reset(key, "a whole number", fallback);
    return Clamp(key, value, low, high);
}

// The float under key (a stored whole number is taken as it is), like StoredInt; not-a-number is reset.
float StoredFloat(const char* key, float fallback, float low, float high) {
    if (!Prefs::HasKey(key)) return fallback;
    float value = Prefs::GetFloat(key, 0.0f);
    // The same two-read test for floats. A stored NaN is unequal even to itself, so it is kept out
    // of this branch and left to the check below; other mismatches get a second try as a whole
    // number.
    if (value != Prefs::GetFloat(key, 1.0f) && !std::isnan(value)) {
        const int whole = Prefs::GetInt(key, 0);
        if (whole != Prefs::GetInt(key, 1)) return Reset(key, "a number", fallback);
        value = static_cast<float>(whole);
    }
    if (std::isnan(value)) return Reset(key, "a number", fallback);
    return Clamp(key, value, low, high);
}

// Without a date InitStrengthData leaves the stored stamina and timer unread too, since there is
// no moment to count the time away from.
std::optional<std::int64_t> StoredDate(const char* key) {
    const std::string text = Prefs::GetString(key, "");
    std::optional<std::int64_t> moment = DateText::Parse(text);
    if (!moment) WarnStored(key, "(\"" + text + "\") is not a date; the stamina starts as on a first run");
    return moment;
}

// A balance below zero is reached by no flow of the game: it was edited or broken.
void CheckStoredCoins() {
    if (!TypedPrefs::HasKey(PrefKey::CoinsCountID)) return;
    const int coins = TypedPrefs::GetInt(PrefKey::CoinsCountID, 0);
    if (coins != TypedPrefs::GetInt(PrefKey::CoinsCountID, 1)) {
        WarnStored("CoinsCountID", "is not a whole number; it is reset to 0");
        // Written back at once, while corrected stamina values stay in memory until
        // SaveStrengthData.
        TypedPrefs::SetInt(PrefKey::CoinsCountID, 0);
    } else if (coins < 0) {
        WarnStored("CoinsCountID", "= " + std::to_string(coins) + " is out of range; it is clamped to 0");
        TypedPrefs::SetInt(PrefKey::CoinsCountID, 0);
    }
}

}  // namespace

void DataManager::Awake() {
    Singleton<DataManager>::Awake();
    // The offers are static and outlive the object, so a new manager clears those of the previous
    // one. LoadPropInfors has to run after this, or its offers are lost.
    ResetState();
}

void DataManager::Start() { StartCoroutine(InitLater()); }

Routine DataManager::InitLater() {
    co_await WaitForSeconds{kInitDelay};
    Init();
}

void DataManager::ResetState() { PropInfors.clear(); }

void DataManager::LoadPropInfors(const std::vector<PropInfor>& infors, const std::string& levelName) {
    PropInfors = infors;
    for (std::size_t i = 0; i < PropInfors.size(); ++i) {
        PropInfor& infor = PropInfors[i];
        // Props are numbered from 1 in the log, though their indices start at 0.
        const std::string prop = "prop " + std::to_string(i + 1);
        if (infor.Count.empty()) {
            Log::Warning("DataManager: level " + levelName + " offers no " + prop + " (its group is empty)");
        } else if (HasNegativeAmount(infor)) {
            Log::Warning("DataManager: level " + levelName + " gives a negative amount for " + prop +
                         "; the prop is not offered");
            infor.Count.clear();
        }
        // Each entry of the group is one use, so the limit comes from its size and replaces the
        // one passed in: three entries give three uses, an emptied group none. CurUseTimes is
        // capped to match.
        infor.MaxUseTimes = static_cast<int>(infor.Count.size());
        infor.CurUseTimes = std::min(infor.CurUseTimes, infor.MaxUseTimes);
    }
}

void DataManager::Init() {
    CheckStoredCoins();
    InitStrengthData();
    InitTutorialData();
}

void DataManager::InitStrengthData() {
    StrengthData record;
    const float interval = record.maxRestoreStrengthTime;
    const int cap = record.maxStrength;
    const std::int64_t now = Clock::UtcNowSeconds();
    // First-run values: full stamina, a full interval and no time away. They also stand when the
    // stored date can't be read.
    int strength = cap;
    float left = interval;
    std::int64_t then = now;
    // With nothing stored, lastDay is already today, so CountStartDay leaves dayNum at 0.
    lastDay = Get1970ToNowDay(now);
    dayNum = 0;
    if (Prefs::HasKey(kCurStrength)) {
        if (const std::optional<std::int64_t> stored = StoredDate(kOldDateTime)) {
            strength = StoredInt(kCurStrength, cap, 0, kMaxStoredStrength);
            left = StoredFloat(kCurRestoreStrengthTime, interval, 0.0f, interval);
            then = *stored;
        }
        // Read even if the date was damaged, so the day count does not depend on the stamina data.
        lastDay = StoredInt(kLastDay, lastDay, 0, INT_MAX);
        dayNum = StoredInt(kDayNum, 0, 0, INT_MAX);
    }
    // Needs lastDay and dayNum already read, because it compares and overwrites them.
    CountStartDay(now);

    // Catch-up for the time the game was closed. A clock earlier than the stored moment counts as no time.
    double elapsed = static_cast<double>(now - then);
    if (elapsed < 0.0) {
        WarnStored(kOldDateTime, "lies " + std::to_string(then - now) +
                                     " s after the clock; no time counts as passed and the moment moves back");
        elapsed = 0.0;
    }
    // Stamina at or above the cap is kept as it is, not cut down, and its timer goes back to a
    // full interval.
    if (strength >= cap) {
        left = interval;
    } else if (left >= elapsed) {
        // Too little time for a point: with 100 s left and 60 s away, 40 s remain.
        left -= static_cast<float>(elapsed);
    } else {
        // The first point falls due when left runs out, hence the + 1 below. With an interval of
        // 300 s, 100 s left and 750 s away, past is 650, gained is 2 + 1 = 3, and the next point
        // is 300 - 50 = 250 s off.
        const double past = elapsed - left;
        const double gained = std::floor(past / interval) + 1.0;
        // gained stays a double until it is known to fit under the cap, so a very long absence
        // can't overflow the int.
        if (strength + gained <= cap) {
            strength += static_cast<int>(gained);
            left = interval - static_cast<float>(std::fmod(past, static_cast<double>(interval)));
        } else {
            strength = cap;
            left = interval;
        }
    }
    record.curStrength = strength;
    record.curRestoreStrengthTime = left;
    // The time away is now used up, so the next catch-up must count from this moment or it would
    // be credited twice.
    record.curDateTime = now;
    strengthData = record;
    if (StrengthUI* stamina = StrengthUI::Instance())
        stamina->InitStrengthData();
    else
        Log::Warning("DataManager: no stamina panel in the scene; the stamina record is not shown");
}

// A new UTC day counts once; a clock set back counts none and the day moves back with it, so the counter
// never goes backwards and never counts a day twice for one clock change.
void DataManager::CountStartDay(std::int64_t now) {
    const int today = Get1970ToNowDay(now);
    if (today > lastDay) {
        // A gap of any length adds one: from day 100 to day 105 dayNum rises by 1, so it counts
        // days with a start, not days passed. The test stops the counter from overflowing.
        if (dayNum < INT_MAX) dayNum += 1;
    } else if (today < lastDay) {
        WarnStored(kLastDay, "= " + std::to_string(lastDay) + " is later than today (" + std::to_string(today) +
                                 "); no new day is counted");
    }
    lastDay = today;
    Log::Info("----------第" + std::to_string(dayNum) + "天-------------");
    Prefs::SetInt(kDayNum, dayNum);
}

void DataManager::InitTutorialData() {
    // At least one slot is made, even for a count of 0 or less, because slot 0 is filled right
    // below.
    tutorialDatas.assign(static_cast<std::size_t>(std::max(1, tutorialDataCount)), std::nullopt);
    TutorialData& dragCar = tutorialDatas[0].emplace();
    // StoredInt clamps to 0 or 1, so a stored 5 reads as finished.
    if (Prefs::HasKey(DataManager::kDragCarTutorialKey))
        dragCar.isFinish = StoredInt(DataManager::kDragCarTutorialKey, 0, 0, 1) == 1;
}

void DataManager::Save() {
    if (!strengthData) return;
    // The panel saves first, so a change it makes to the record is included in what is written
    // next.
    if (StrengthUI* stamina = StrengthUI::Instance()) stamina->SaveStrengthData();
    SaveStrengthData();
}

void DataManager::SaveStrengthData() {
    if (!strengthData) return;
    Prefs::SetInt(kCurStrength, strengthData->curStrength);
    Prefs::SetFloat(kCurRestoreStrengthTime, strengthData->curRestoreStrengthTime);
    Prefs::SetString(kOldDateTime, DateText::Format(strengthData->curDateTime));
    Prefs::SetInt(kLastDay, lastDay);
    Log::Info("体力数据保存成功");
}

void DataManager::SaveTutorialData() {
    const TutorialData* dragCar = GetTutorialData(0);
    if (!dragCar) {
        Log::Warning("DataManager: the tutorial records are not loaded yet; nothing is saved");
        return;
    }
    Prefs::SetInt(DataManager::kDragCarTutorialKey, dragCar->isFinish ? 1 : 0);
}

// Null for an index out of range and for a slot not filled; InitTutorialData fills slot 0 alone.
TutorialData* DataManager::GetTutorialData(int index) {
    if (index < 0 || index >= static_cast<int>(tutorialDatas.size())) return nullptr;
    std::optional<TutorialData>& slot = tutorialDatas[static_cast<std::size_t>(index)];
    return slot ? &*slot : nullptr;
}

bool DataManager::CheckPropDataHaveUseTimes(int index) {
    const PropInfor* prop = Prop(index);
    return prop && prop->CurUseTimes < prop->MaxUseTimes;
}

// The use now due is Count[CurUseTimes], or null once all are spent. The index is checked against
// Count itself as well, since the counters are separate fields that may not match it.
const propTap* DataManager::CurrentPropTap(int index) {
    const PropInfor* prop = Prop(index);
    if (!prop || prop->CurUseTimes < 0 || prop->CurUseTimes >= prop->MaxUseTimes ||
        prop->CurUseTimes >= static_cast<int>(prop->Count.size()))
        return nullptr;
    return &prop->Count[static_cast<std::size_t>(prop->CurUseTimes)];
}

int DataManager::CurrentPropCount(int index) {
    const propTap* use = CurrentPropTap(index);
    // Depends on the cars left at the time of the call, so the amount for the same use can change
    // as the level is played.
    return use ? use->getCount(LevelObjectsSpawner::GetRestCar()) : 0;
}

int DataManager::CurrentPropRange() { return propTap::getCountRange(LevelObjectsSpawner::GetRestCar()); }

void DataManager::UseProp(int index) {
    if (!CheckPropDataHaveUseTimes(index)) return;
    // Read before CurUseTimes moves on at the end, or the next use's amount would be applied.
    const int amount = CurrentPropCount(index);
    switch (index) {
        case PropIndex::kAddSteps:
            PropManager::AddStepRemain(amount);
            break;
        case PropIndex::kRemoveCar:
            // Without ads the level's amount gives way to a fixed 20 cars.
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

// Looks at IsActive alone; whether uses are left is for CheckPropDataHaveUseTimes to say.
bool DataManager::CheckPropDataCanUse(int index) {
    const PropInfor* prop = Prop(index);
    return prop && prop->IsActive;
}

// True means no use is left and the lose panel, if there is one, was told to show. An index
// outside the offers counts as used up; the second argument is ignored.
bool DataManager::judgeProp(int index, bool) {
    if (CheckPropDataHaveUseTimes(index)) return false;
    if (LoseGameUI* lose = LoseGameUI::Instance()) lose->ShowLosePanelEvent(true);
    return true;
}

int DataManager::Get1970ToNowDay(std::int64_t unixSeconds) {
    std::int64_t day = unixSeconds / kSecondsPerDay;
    // Division rounds toward zero, so moments before 1970 need a step down: -1 s gives 0 with
    // remainder -1 and becomes day -1, while -86400 s has no remainder and stays at -1.
    if (unixSeconds % kSecondsPerDay < 0) --day;
    return static_cast<int>(day);
}

namespace {
// Exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool registered = StaticResets::Add("DataManager", &DataManager::ResetState);
}  // namespace
