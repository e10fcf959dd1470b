#pragma once
// What the level bot checks of the view when a level has become playable: how much of the screen the lot
// spans, and that nothing shows what lies beyond the scenery.
//
// The lot's share is its projected bounding box across and up the screen. The scenery is every drawn piece
// of the environment except the grass under it all: blocks, roads, kerbs and the lot. A grid of screen points
// is cast onto the ground; a point whose ray never comes down shows empty background, one that lands past
// the grass shows the edge of the world, and one that lands on bare grass outside every piece shows the
// edge of the scenery. A road's far end on the screen is a road end in view, and so is the end point a
// leaving car drives to.

#include <string>
#include <vector>

#include "engine/core/Math.h"

class Camera;
class EnvironmentController;

struct ViewReport {
    float lotWidthShare = 0.0f;   // of the screen's width
    float lotHeightShare = 0.0f;  // of the screen's height
    std::vector<std::string> faults;
};

namespace BotView {

ViewReport Check(const Camera& camera, const EnvironmentController& environment, Vector2 lotSize);

}  // namespace BotView
