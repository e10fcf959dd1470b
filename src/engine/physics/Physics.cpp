/*
 * Passes queries and the fixed step on to PhysicsWorld and keeps the settings, the layer matrix
 * and gravity, in one function-local static. The world reads them back through LayersCollide and
 * gravity() while it steps, so control runs both ways between the two. Reset has to restore both
 * halves and the layer names.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr Vector3 kStandardGravity{0.0f, -9.81f, 0.0f};

struct Settings {
    // Bit b of ignored[a]: layers a and b do not collide. Kept symmetric.
    std::array<std::uint32_t, LayerMask::kLayerCount> ignored{};
    Vector3 gravity = kStandardGravity;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

// Bit gives zero for a number outside 0 to 31, so this check also keeps the array indexes and
// shifts below in range.
bool ValidLayers(int layer1, int layer2) { return LayerMask::Bit(layer1) && LayerMask::Bit(layer2); }

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Raycast(ray, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide, hit);
}

std::vector<BoxCollider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                              int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Overlap(OrientedBox::FromRotation(center, halfExtents, rotation), layerMask,
                                 triggers == QueryTriggerInteraction::Collide);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayers(layer1, layer2)) {
        Log::Error("Physics.IgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(layer1) + " and " +
                   std::to_string(layer2));
        return;
    }
    auto& ignored = Current().ignored;
    // For layers 3 and 5, bit1 is 8 and bit2 is 32: row 3 gets 32 and row 5 gets 8, so a lookup in
    // either order agrees. Equal layers just write the same bit twice.
    const std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    ignored[layer1] = ignore ? ignored[layer1] | bit2 : ignored[layer1] & ~bit2;
    ignored[layer2] = ignore ? ignored[layer2] | bit1 : ignored[layer2] & ~bit1;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return ValidLayers(layer1, layer2) && (Current().ignored[layer1] >> layer2 & 1u);
}

bool Physics::LayersCollide(int layer1, int layer2) {
    // Not the plain opposite of GetIgnoreLayerCollision: for an invalid layer both return false.
    return ValidLayers(layer1, layer2) && !(Current().ignored[layer1] >> layer2 & 1u);
}

Vector3 Physics::gravity() { return Current().gravity; }

void Physics::gravity(Vector3 value) { Current().gravity = value; }

void Physics::Simulate() { PhysicsWorld::Step(Time::fixedDeltaTime()); }

void Physics::Reset() {
    PhysicsWorld::Reset();
    Current() = Settings{};
    LayerMask::ResetNames();
}
