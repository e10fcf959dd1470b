#pragma once
// The moving half of the click-and-release mover: once told a direction, slides its object along its own
// fixed axis every frame until stopped. MouseController hands it the press-to-release vector.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CarController : public Behaviour {
public:
    Vector3 moveToward{0.0f};  // the axis of motion, set on the object
    bool isArrive = false;
    float moveDirection = 0.0f;  // 0 standing, 1 or -1 moving
    float moveSpeed = 1.0f;      // units per second

    // A drag with the axis moves the object backward (-moveToward), one against it forward.
    void GetMoveDirection(Vector3 mouseDirection);
    void Stop() { moveDirection = 0.0f; }
    bool IsArrive() const { return isArrive; }
    // The object is active exactly while it has arrived.
    void IsArrive(bool value);

protected:
    void Update() override;
};
