#pragma once
// An obstacle of the lot. It places itself on the grid from its level record, runs the step cycle of a moving
// obstacle (a part that slides between positions and switches the blocking collider on and off, waiting until
// nothing on the clearance layer stands where the collider comes back), and plays its reaction when a moving
// car hits it: a tilt of its body, plus, where the template has them, an animator trigger chosen by the side
// that was hit and a particle burst turned toward the hit. Obstacles sit on layer 9.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "level/ElementData.h"

class BoxCollider;
class ObstacleCollisionAnimation;
class ObstacleCollisionParticle;
class Transform;

class ObstacleController : public Behaviour {
public:
    static constexpr float kClearanceRetry = 0.1f;

    // Fields in the order the template knows them.
    Transform* collidablePart = nullptr;
    ObstacleCollisionAnimation* collisionAnimation = nullptr;
    ObstacleCollisionParticle* collisionParticle = nullptr;
    bool isMoving = false;
    Transform* movablePart = nullptr;
    BoxCollider* blockingCollider = nullptr;
    std::vector<MoveData> movementData;
    bool IsTilting = false;
    ObstacleData Data;
    Vector3 offset{0.0f};

    void Init(const ObstacleData& obstacleData);
    void Disable();
    // direction is the hitting car's unit axis.
    void Collide(Vector3 direction);

    Vector3 Position() const;
    void Position(Vector3 value);
    Vector3 EulerAngles() const;
    void EulerAngles(Vector3 value);
    Quaternion Rotation() const;

    // Euler angles of a hit along direction: (0, 90, 0) for +x, (0, 270, 0) for -x, (0, 0, 0) for +z, else
    // (0, 180, 0).
    static Vector3 HitAngle(Vector3 direction);

protected:
    void OnDestroy() override;

private:
    Routine StepCycle();
    bool ClearanceBlocked() const;
};
