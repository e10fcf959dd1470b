/*
 * Gives bounds-checked access to a level's element lists and builds fresh prop inventories from
 * its five groups. The editor first sizes the car or obstacle list with an Init call, then fills
 * slots by index with the matching Add call; an index outside the current size is logged and the
 * record dropped. Lookups answer a bad index with a null pointer instead.
 */
#include "level/Level.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {

template <typename T>
bool InRange(const std::vector<T>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size());
}

}  // namespace

std::vector<PropInfor> Level::propInfor() const {
    std::vector<PropInfor> infos;
    infos.reserve(kPropCount);
    // Dereferences without a null check, so kPropCount must not exceed the indices PropGroup
    // handles, 0 to 4.
    for (int i = 0; i < kPropCount; ++i) infos.emplace_back(*PropGroup(i));
    return infos;
}

const std::vector<propTap>* Level::PropGroup(int propIndex) const {
    switch (propIndex) {
        case 0:
            return &tapsPropGroup;
        case 1:
            return &movePropGroup;
        case 2:
            return &timePropGroup;
        case 3:
            return &reducePropGroup;
        case 4:
            return &hyalinePropGroup;
        default:
            return nullptr;
    }
}

const ObstacleData* Level::GetObstacle(int index) const {
    // The pointer goes stale once InitObstacles refills the list.
    return InRange(obstacles, index) ? &obstacles[static_cast<size_t>(index)] : nullptr;
}

const MovementData* Level::GetMovement(int index) const {
    return InRange(movements, index) ? &movements[static_cast<size_t>(index)] : nullptr;
}

// Replaces the whole list with default records, discarding earlier ones; a negative count gives an
// empty list.
void Level::InitMovableSize(int count) { movableObjects.assign(static_cast<size_t>(std::max(0, count)), {}); }

void Level::InitObstacles(int count) { obstacles.assign(static_cast<size_t>(std::max(0, count)), {}); }

void Level::AddMovable(int index, MovableObjectData data) {
    if (!InRange(movableObjects, index)) {
        Log::Error("AddMovable: slot " + std::to_string(index) + " outside " +
                   std::to_string(movableObjects.size()) + " slots");
        return;
    }
    movableObjects[static_cast<size_t>(index)] = std::move(data);
}

void Level::AddObstacle(int index, ObstacleData data) {
    if (!InRange(obstacles, index)) {
        Log::Error("AddObstacle: slot " + std::to_string(index) + " outside " + std::to_string(obstacles.size()) +
                   " slots");
        return;
    }
    obstacles[static_cast<size_t>(index)] = std::move(data);
}
