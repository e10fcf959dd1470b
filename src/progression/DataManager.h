#pragma once
// The player's data and the per-level prop inventory: the inventory (PropInfors) with its use checks, the
// amount of a prop's next use, applying a use, the out-of-steps / out-of-time judgement, and the UTC day
// number.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "level/PropTap.h"

class DataManager : public Singleton<DataManager> {
public:
    // The level's five props, by prop index; replaced at every level start.
    static std::vector<PropInfor> PropInfors;

    // The inventory of a level about to start. A group that is empty or holds a negative amount is not
    // offered (it gets no use), with a warning naming the level.
    static void LoadPropInfors(const std::vector<PropInfor>& infors, const std::string& levelName);
    static bool CheckPropDataHaveUseTimes(int index);
    // The entry of the prop's next use, or null when it has none left.
    static const propTap* CurrentPropTap(int index);
    // Amount and band of the next use for the cars parked now (PropInfor::Count entry CurUseTimes).
    static int CurrentPropCount(int index);
    static int CurrentPropRange();
    // Applies one use: its effect with the amount for the cars parked now, then counts it (with ads on).
    static void UseProp(int index);
    static bool CheckPropDataCanUse(int index);
    // Steps (index 0) or time (index 2) ran out: with no use left the lose screen opens and the answer is
    // true; otherwise false, and the caller opens the prop's offer.
    static bool judgeProp(int index, bool isUse);
    // Whole days since 1970-01-01 00:00 UTC of a Unix time in seconds (negative times round down).
    static int Get1970ToNowDay(std::int64_t unixSeconds);

    static void ResetState();

protected:
    void Awake() override;
};
