#pragma once
// Whole-mesh operations on CPU geometry: placing a mesh by a matrix, merging, flat shading, recolouring,
// measuring. Conventions are MeshData's: y up, one unit = one grid cell, triangles counter-clockwise seen
// from outside. Every operation keeps that winding (a mirroring matrix reverses the triangles it flips).

#include "engine/render/Bounds.h"
#include "engine/render/MeshData.h"

namespace MeshOps {

// Translation, then rotation (engine euler convention, degrees), then scale: T · R · S.
Matrix4 Trs(Vector3 position, Vector3 eulerDegrees = Vector3(0.0f), Vector3 scale = Vector3(1.0f));

MeshData Transformed(const MeshData& mesh, const Matrix4& matrix);
// Appends `from` to `into`; attribute arrays that one side lacks are filled with defaults.
void Append(MeshData& into, const MeshData& from);
// Gives every triangle its own three vertices with the triangle's normal: the faceted low-poly look.
MeshData FlatShaded(const MeshData& mesh);

// A coarser copy by vertex clustering: vertices that share a cell of a grid of that size and their look
// (normal direction, colour, uv) merge at their mean position, and triangles that collapse are dropped. The
// silhouette and the colour regions survive down to the cell size, and flat faces stay flat, since vertices
// of differently facing faces never merge.
MeshData Simplified(const MeshData& mesh, float cellSize);

// Axis-aligned box around all positions; a zero box for an empty mesh.
Bounds ComputeBounds(const MeshData& mesh);
// Volume enclosed by the triangles, positive when closed shells wind outward.
float SignedVolume(const MeshData& mesh);

}  // namespace MeshOps
