#pragma once
// Simple shapes as MeshData (outward counter-clockwise triangles, flat normals): stand-ins, tests and
// effects.

#include "engine/render/MeshData.h"

namespace Primitives {

// A box centred on the origin.
MeshData Box(Vector3 size, Color color = Color(1.0f));
// A flat rectangle in the xz plane facing +y, centred on the origin, uv 0..1 across it.
MeshData Plane(Vector2 size, Color color = Color(1.0f));

}  // namespace Primitives
