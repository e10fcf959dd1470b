/*
 * Builds the hint's arrow by extruding a seven-point outline into a thin slab under the shared
 * vertex-colour material.
 */
#include "scenes/HintArrow.h"

#include <vector>

#include "art/MeshBuilder.h"
#include "art/MeshOps.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/GameLooks.h"

namespace HintArrow {

GameObject* Make() {
    MeshBuilder b;
    b.SetColor({1.0f, 0.78f, 0.1f, 1.0f});
    // The shaft is 0.7 wide; the head is 1.9 wide and runs from x 0.3 to 1.6.
    const std::vector<Vector2> outline{{-1.5f, -0.35f}, {0.3f, -0.35f}, {0.3f, -0.95f}, {1.6f, 0.0f},
                                       {0.3f, 0.95f},   {0.3f, 0.35f},  {-1.5f, 0.35f}};
    {
        // Turns the upright outline flat onto the ground.
        MatrixScope scope(b, MeshOps::Trs(Vector3(0.0f), Vector3(90, 0, 0)));
        b.Extrude(outline, 0.25f);
    }
    GameObject* arrow = GameObject::Create("HintArrow");
    arrow->AddComponent<MeshRenderer>(Mesh::Create(b.Take(), "HintArrow"), GameLooks::VertexColored());
    return arrow;
}

}  // namespace HintArrow
