#pragma once
// Placement records of a level: which catalogue definition stands where. `position` is in cells with x to the
// right and y downward from the lot's top edge; `angle` is a whole number of degrees about the up axis. A
// record with `isDefault` gives a world position directly (see Placement.h).
//
// Records share their definition with the catalogue it came from, so a level stays valid on its own.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "level/ElementDefinitions.h"

struct MovableObjectData {
    std::shared_ptr<const MovableObject> element;
    Vector2 position{0.0f};
    int angle = 0;
    bool isDefault = false;

    MovableObjectData() = default;
    MovableObjectData(std::shared_ptr<const MovableObject> definition, Vector2 at, int yaw, bool byDefault)
        : element(std::move(definition)), position(at), angle(yaw), isDefault(byDefault) {}
};

struct ObstacleData {
    std::shared_ptr<const Obstacle> element;
    Vector2 position{0.0f};
    int angle = 0;
    bool isDefault = false;

    ObstacleData() = default;
    ObstacleData(std::shared_ptr<const Obstacle> definition, Vector2 at, int yaw, bool byDefault)
        : element(std::move(definition)), position(at), angle(yaw), isDefault(byDefault) {}
};

// A road piece; only the first of `positions` places it.
struct MovementData {
    std::shared_ptr<const Movement> element;
    std::vector<Vector2> positions;
    bool isDefault = false;
};
