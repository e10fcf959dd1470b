#pragma once
// Tuning of car motion and of the tilt a hit car or obstacle plays. The cars take their speeds from their own
// templates; the tilt phases are read by car and obstacle contacts.

#include <vector>

// One phase of the hit tilt: integer easing code, seconds, and tilt amount in degrees.
struct CollisionData {
    int easeFunction = 0;
    float duration = 0.0f;
    float offset = 0.0f;
};

class GameConfigurations {
public:
    float maxSpeed = 0.0f;
    float acceleration = 0.0f;
    std::vector<::CollisionData> collisionData;

    float MaxSpeed() const { return maxSpeed; }
    float Acceleration() const { return acceleration; }
    const std::vector<::CollisionData>& CollisionData() const { return collisionData; }
};
