#pragma once
// The player's data and the per-level prop inventory. Now: the prop inventory (PropInfors) with the use
// check and the out-of-steps / out-of-time judgement, and the UTC day number. Later work completes the
// stamina and tutorial records, their loading 0.25 s after start and their saving.

#include <cstdint>
#include <vector>

#include "common/Singleton.h"
#include "level/PropTap.h"

class DataManager : public Singleton<DataManager> {
public:
    // The level's five props, by prop index; replaced at every level start.
    static std::vector<PropInfor> PropInfors;

    static bool CheckPropDataHaveUseTimes(int index);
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
