#pragma once
// Element definitions: the catalogue entries of cars, obstacles and road pieces that every level refers to by
// index. Shared by all levels and read-only at play time. The visual object of a definition is chosen through
// the skin store by `shopIndex`; that lookup lives with the scene code, not here.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "level/FieldElement.h"

// Standard car catalogue entries, named by footprint (width x length in cells).
enum class MovableElement { Movable3x5 = 0, Movable3x6 = 1, Movable3x9 = 2, Max = 3 };

// Standard obstacle catalogue entries, named by footprint.
enum class ObstacleElement {
    Bollard3x1 = 0,
    ConcreteFence3x1 = 1,
    FireHydrant1x1 = 2,
    MailBox2x2 = 3,
    RoadCone2x2 = 4,
    TrashBin2x2 = 5,
    Max = 6
};

const char* ElementName(MovableElement element);
const char* ElementName(ObstacleElement element);

// One step of a moving obstacle's cycle: where its moving part ends up, how it gets there, and whether the
// obstacle blocks cars during and after the step. Integer easing codes as stored in level assets.
struct MoveData {
    int easeFunction = 0;
    float duration = 0.0f;
    Vector3 position{0.0f};
    bool isInteractable = true;

    bool IsSnteractable() const { return isInteractable; }
};

// A car definition. A car whose length (`Size().y`) is 9 is a long car.
struct MovableObject {
    std::string name;  // catalogue label, for diagnostics and tools
    int shopIndex = 0;
    float generatorPR = 0.0f;
    FieldElement fieldElement;

    Vector2 Size() const { return Vector2(fieldElement.size); }
    bool IsLong() const { return fieldElement.size.y == 9; }
};

// An obstacle definition. A moving one runs a step cycle (`movementData`) that switches its blocking on and
// off; its footprint is every cell it can block.
struct Obstacle {
    std::string name;
    int shopIndex = 0;
    float generatorPR = 0.0f;
    FieldElement fieldElement;
    bool isMoving = false;
    std::vector<MoveData> movementData;

    Vector2 Size() const { return Vector2(fieldElement.size); }
};

// A road piece definition.
struct Movement {
    std::string name;
    int shopIndex = 0;
    FieldElement fieldElement;

    Vector2 Size() const { return Vector2(fieldElement.size); }
};
