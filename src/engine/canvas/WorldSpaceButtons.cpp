/*
 * Casts a ray against a single layer and submits the object it hits.
 */
#include "engine/canvas/WorldSpaceButtons.h"

#include "engine/canvas/EventSystem.h"
#include "engine/physics/BoxCollider.h"

GameObject* WorldSpaceButtons::Click(const Ray& ray, float maxDistance) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, maxDistance, LayerMask::Bit(kLayer), hit)) return nullptr;
    GameObject& object = hit.collider->gameObject();
    // Only one hit is examined, so an untagged collider in front blocks the button behind it.
    if (!object.CompareTag(kTag)) return nullptr;
    EventSystem::Submit(&object);
    return &object;
}
