#include "puzzle/PuzzleLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

void PuzzleLayers::Setup() {
    LayerMask::SetLayerName(kClearance, "Clearance");
    LayerMask::SetLayerName(kObstacle, "Obstacle");
    LayerMask::SetLayerName(kMovable, "Movable");
    LayerMask::SetLayerName(kHyaline, "Hyaline");
    // Cars drive through transparent cars.
    Physics::IgnoreLayerCollision(kMovable, kHyaline);
    // Clearance probes are trigger copies of car bodies: they must never look like a road or a contact.
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) Physics::IgnoreLayerCollision(kClearance, layer);
}
