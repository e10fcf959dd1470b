#pragma once
// Buttons on world-space canvases are clicked through physics rather than the event system: the game casts a
// ray from its camera through the pointer against layer 10 only, and when the nearest collider it meets is
// tagged "WorldSpaceButton" the object gets the UI's submit event, as a click of that button would.

#include "engine/physics/Physics.h"

class GameObject;

class WorldSpaceButtons {
public:
    static constexpr int kLayer = 10;
    static constexpr const char* kTag = "WorldSpaceButton";

    // The object that was submitted, or null when the ray met no tagged collider.
    static GameObject* Click(const Ray& ray, float maxDistance = Physics::kInfinity);
};
