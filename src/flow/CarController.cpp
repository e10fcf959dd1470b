/*
 * Turns a drag into a sign along a fixed axis and slides the object by that sign each frame until
 * Stop clears it.
 */
#include "flow/CarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CarController::GetMoveDirection(Vector3 mouseDirection) {
    // A zero or perpendicular drag has a dot product of 0 and counts as along the axis.
    if (glm::dot(mouseDirection, moveToward) >= 0.0f) {
        Log::Info("向前移动");
        moveDirection = -1.0f;
    } else {
        Log::Info("向后移动");
        moveDirection = 1.0f;
    }
}

void CarController::IsArrive(bool value) {
    isArrive = value;
    gameObject().SetActive(value);
}

void CarController::Update() {
    if (moveDirection == 0.0f) return;
    Transform& t = transform();
    const float step = moveSpeed * moveDirection * Time::deltaTime();
    const Vector3 position = t.position();
    // Moves along with the object, so it limits a single frame's step, not the whole journey.
    const Vector3 target = position + moveToward;
    if (step > 0.0f) {
        // Toward the point one axis length ahead, never past it.
        t.position(Math::MoveTowards(position, target, step));
    } else if (glm::length(moveToward) > 0.0f) {
        t.position(position - glm::normalize(moveToward) * -step);
    }
}
