#pragma once
// The player data that lives between runs (the stamina record, the start-day counter and the tutorial
// records) and the per-level prop inventory, which is never stored: the inventory (PropInfors) with its use
// checks, the amount of a prop's next use, applying a use, the out-of-steps / out-of-time judgement.
//
// Loading: Start schedules Init 0.25 s later. InitStrengthData reads the stored stamina record, counts the
// start day, catches regeneration up for the time the game was closed and hands the record to StrengthUI,
// whose first update writes it straight back. After that StrengthUI calls Save() on every stamina change.
//
// Tutorial records, for the tutorial manager:
//   - tutorialDataCount is how many records InitTutorialData makes (at least one); set it before Init runs.
//   - Slot 0 is the drag-car tutorial, stored under "DragCarTutorial" (1 finished, 0 not); the other slots
//     stay empty and are not stored.
//   - GetTutorialData(i) gives the record, or null for an index outside the array, an empty slot, or before
//     the records are loaded. Set its isFinish and call SaveTutorialData() to store slot 0.
//
// Stored values are checked as they are read: one of the wrong type, out of range or absurd is reset or
// clamped with a warning that names its key, and every other value is kept. The wall clock is not trusted
// either: a clock set back gives no stamina and no new day (the stored moment and day move back with it),
// and a clock set far forward gives at most the cap.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Routine.h"
#include "level/PropTap.h"

// The stamina record as stored.
struct StrengthData {
    bool isRestoreStrength = false;  // not read: StrengthUI keeps its own flag
    int curStrength = 20;
    int maxStrength = 20;                   // never stored
    float curRestoreStrengthTime = 300.0f;  // seconds to the next point
    float maxRestoreStrengthTime = 300.0f;  // never stored: one point per interval
    std::int64_t curDateTime = 0;           // UTC seconds: when the record was last brought up to date
};

struct TutorialData {
    bool isFinish = false;
};

class DataManager : public Singleton<DataManager> {
public:
    static constexpr float kInitDelay = 0.25f;
    // Where the drag-car tutorial's record (slot 0) is stored: 1 finished, 0 not.
    static constexpr const char* kDragCarTutorialKey = "DragCarTutorial";
    // A stamina read back above this was not earned in play; it is clamped to it.
    static constexpr int kMaxStoredStrength = 999;

    // The level's five props, by prop index; replaced at every level start.
    static std::vector<PropInfor> PropInfors;

    // The inventory of a level about to start. A group that is empty or holds a negative amount is not
    // offered (it gets no use), with a warning naming the level.
    static void LoadPropInfors(const std::vector<PropInfor>& infors, const std::string& levelName);

    // The day number of the last start, as stored under "lastDay".
    int lastDay = 0;
    // Empty until Init has loaded it.
    std::optional<StrengthData> strengthData;
    std::vector<std::optional<TutorialData>> tutorialDatas;
    int tutorialDataCount = 1;
    // How many times a new day was seen at start (0 on the first run).
    int dayNum = 0;

    bool IsLoaded() const { return strengthData.has_value(); }

    void Init();
    void InitStrengthData();
    void InitTutorialData();
    // Copies StrengthUI's live values into the record (stamped now) and writes the stamina keys.
    void Save();
    void SaveStrengthData();
    void SaveTutorialData();
    TutorialData* GetTutorialData(int index);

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
    void Start() override;

private:
    Routine InitLater();
    void CountStartDay(std::int64_t now);
};
