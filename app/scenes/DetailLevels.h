#pragma once
// The game's levels of detail. Every car and obstacle model gets a coarser copy by vertex clustering, drawn
// where the model is small on the screen (the cars of the largest lots) and always in the shadow pass. At the
// sizes where the coarse copy is drawn, the details it drops are smaller than a few pixels. The scenery
// blocks around the lot keep one mesh: they are merged per side already, never small on the screen, and
// clustering would drop the thin lamp posts from their shadows.

#include <memory>
#include <string>

#include "engine/render/MeshData.h"

class Mesh;

namespace DetailLevels {

// A model is drawn coarse where its bounds cover less than this share of the screen's height.
inline constexpr float kBelowScreenFraction = 0.09f;
// The clustering grid's cell, in world units (one unit = one lot cell).
inline constexpr float kModelCell = 0.3f;

// `data` as a mesh (null when the data cannot be drawn) with its coarse copy attached when that copy saves
// a good share of the triangles.
std::shared_ptr<Mesh> CreateMesh(const MeshData& data, const std::string& name);

}  // namespace DetailLevels
