/*
 * Maps the parked-car count to a band, then the band to that prop use's amount.
 */
#include "level/PropTap.h"

int propTap::getCountRange(int parkedCars) {
    // Tested from the highest limit down, so 79 stops at 60 and gives 2.
    if (parkedCars >= 80) return 1;
    if (parkedCars >= 60) return 2;
    if (parkedCars >= 50) return 3;
    if (parkedCars >= 40) return 4;
    if (parkedCars >= 30) return 5;
    return 0;
}

int propTap::getCount(int parkedCars) const {
    switch (getCountRange(parkedCars)) {
        case 1:
            return over80;
        case 2:
            return over60;
        case 3:
            return over50;
        case 4:
            return over40;
        case 5:
            return over30;
        default:
            return overOther;
    }
}
