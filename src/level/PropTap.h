#pragma once
// Prop amounts by how many cars are still parked, and the run-time state of one prop in a level.

#include <vector>

// One use of a prop: the amount it gives when at least 80, 60, 50, 40 or 30 cars are still parked, or fewer.
struct propTap {
    int over80 = 200;
    int over60 = 150;
    int over50 = 150;
    int over40 = 150;
    int over30 = 150;
    int overOther = 150;

    propTap() = default;
    propTap(int atLeast80, int atLeast60, int atLeast50, int atLeast40, int atLeast30, int fewer)
        : over80(atLeast80),
          over60(atLeast60),
          over50(atLeast50),
          over40(atLeast40),
          over30(atLeast30),
          overOther(fewer) {}

    // The amount for this many parked cars. The spawner's count of cars that have not begun to leave is
    // passed in, so the record stays free of scene state.
    int getCount(int parkedCars) const;
    // Band index: 1 for >= 80, 2 for >= 60, 3 for >= 50, 4 for >= 40, 5 for >= 30, 0 below 30.
    static int getCountRange(int parkedCars);

    bool operator==(const propTap&) const = default;
};

struct PropInfor {
    bool IsActive = false;
    int CurUseTimes = 0;
    int MaxUseTimes = 0;
    std::vector<propTap> Count;

    PropInfor() = default;
    // Each entry of the group is one use in the level.
    explicit PropInfor(std::vector<propTap> group)
        : MaxUseTimes(static_cast<int>(group.size())), Count(std::move(group)) {}
};
