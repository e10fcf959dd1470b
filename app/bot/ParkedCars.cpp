/*
 * Snaps a car's heading to the nearer ground axis and wraps angles.
 */
#include "bot/ParkedCars.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzle/MovableController.h"

Vector3 AxisOf(const MovableController& car) {
    const Vector3 f = car.transform().forward();
    return std::abs(f.x) > std::abs(f.z) ? Vector3(f.x > 0 ? 1.0f : -1.0f, 0, 0)
                                         : Vector3(0, 0, f.z > 0 ? 1.0f : -1.0f);
}

// The second remainder handles negatives: -90 becomes 270.
int NormalAngle(int angle) { return ((angle % 360) + 360) % 360; }
