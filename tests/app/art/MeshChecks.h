#pragma once
// Structural checks for meshes made in code: what the renderer and the lighting rely on. Each returns the
// list of problems found (empty when the mesh is sound), so a failing test says what is wrong and where.

#include <string>
#include <vector>

#include "engine/render/MeshData.h"

// Attribute arrays of one length, indices in range and in whole triangles, no degenerate triangles, unit
// normals that agree with the winding, every edge met by exactly one edge running the other way (closed and
// consistently wound), and each connected shell enclosing a positive volume (wound outward).
std::vector<std::string> MeshProblems(const MeshData& mesh);
