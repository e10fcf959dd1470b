#pragma once
// Scenery made in code: trees, bushes, buildings and street lamps, and the filling of a scenery block beside
// the roads. Positions are in the block's own frame (y up, one unit = one cell, ground level y = 0.1 — a step
// above the road). Placement is seeded and deterministic: the same block always grows the same trees.

#include <cstdint>

#include "art/EnvironmentPalette.h"
#include "art/MeshBuilder.h"

namespace Scenery {

inline constexpr float kGroundHeight = 0.1f;

// Edges of a block's rectangle that border a road; they get a sidewalk, lamps and the buildings' fronts.
enum RoadEdge : unsigned { kNone = 0, kMinX = 1, kMaxX = 2, kMinZ = 4, kMaxZ = 8 };

struct BlockSpec {
    Vector2 min, max;  // (x, z) rectangle in the block's frame
    unsigned roadEdges = kNone;
    std::uint32_t seed = 1;
};

// A round tree (kind 0), a pine (1) or a bush (2), standing on `base`, about `height` tall.
void Tree(MeshBuilder& b, const EnvironmentPalette& p, Vector3 base, float height, int kind, std::uint32_t seed);
// A building whose front faces `facing` (a unit axis in xz), footprint centred on `base`.
void Building(MeshBuilder& b, const EnvironmentPalette& p, Vector3 base, Vector3 size, Vector3 facing, int style,
              bool lit);
void Lamp(MeshBuilder& b, const EnvironmentPalette& p, Vector3 base, Vector3 towardRoad);

MeshData Block(const EnvironmentPalette& p, const BlockSpec& block, bool lit);

}  // namespace Scenery
