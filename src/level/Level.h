#pragma once
// One authored level: lot size, placements of cars, obstacles and road pieces, limits, camera pose and the
// five prop groups. Read-only at play time; the editor fills it through the slot operations at the bottom.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "level/ElementData.h"
#include "level/PropTap.h"

class Level {
public:
    // Prop indices into `propInfor()`.
    static constexpr int kPropCount = 5;

    Vector2 size{15.0f, 15.0f};
    std::vector<ObstacleData> obstacles;
    std::vector<MovementData> movements;
    std::vector<MovableObjectData> movableObjects;
    float movableScale = 1.0f;
    float obstacleScale = 1.0f;
    float movementScale = 1.0f;
    float maxTimeCountDown = 600.0f;
    int maxStepRemain = 1000;
    Vector3 camarePos{9.95f, 95.0f, -46.0f};
    Vector3 camareAngle{55.0f, 0.0f, 0.0f};
    std::string sprite;  // thumbnail sprite name of a challenge level; empty for none
    std::vector<propTap> tapsPropGroup = DefaultGroup({40, 30, 25, 20, 15, 10});
    std::vector<propTap> movePropGroup = DefaultGroup({1, 1, 1, 1, 1, 1});
    std::vector<propTap> timePropGroup = DefaultGroup({200, 150, 120, 90, 90, 90});
    std::vector<propTap> reducePropGroup = DefaultGroup({1, 1, 1, 1, 1, 1});
    std::vector<propTap> hyalinePropGroup = DefaultGroup({1, 1, 1, 1, 1, 1});

    Level() = default;
    explicit Level(Vector2 lotSize) : size(lotSize) {}

    const std::vector<ObstacleData>& Obstacles() const { return obstacles; }
    const std::vector<MovementData>& Movements() const { return movements; }
    const std::vector<MovableObjectData>& MovableObjects() const { return movableObjects; }
    float MovableScale() const { return movableScale; }
    float ObstacleScale() const { return obstacleScale; }
    float MovementScale() const { return movementScale; }
    float MaxTimeCountDown() const { return maxTimeCountDown; }
    int MaxStepRemain() const { return maxStepRemain; }
    Vector3 CamarePos() const { return camarePos; }
    Vector3 CamareAngle() const { return camareAngle; }
    const std::string& Sprite() const { return sprite; }
    Vector2 Size() const { return size; }
    int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
    int MovementCount() const { return static_cast<int>(movements.size()); }

    // A fresh inventory on every call, one per group in prop-index order: steps, remove, time, reduce,
    // hyaline.
    std::vector<PropInfor> propInfor() const;
    // The group of a prop index, or nothing for an index outside 0..4.
    const std::vector<propTap>* PropGroup(int propIndex) const;

    // Editor slot operations. Out-of-range indices log an error and change nothing.
    const ObstacleData* GetObstacle(int index) const;
    const MovementData* GetMovement(int index) const;
    void InitMovableSize(int count);
    void InitObstacles(int count);
    void AddMovable(int index, MovableObjectData data);
    void AddObstacle(int index, ObstacleData data);

private:
    static std::vector<propTap> DefaultGroup(propTap entry) { return std::vector<propTap>(5, entry); }
};
