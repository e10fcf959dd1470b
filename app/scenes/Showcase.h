#pragma once
// The showcase: every car (three sizes, several colours) and every obstacle on a lot with its roads, kerbs
// and scenery, under the sun of the day or dusk skin; a world-space canvas with the title lying beyond the
// lot and a screen-space panel whose buttons play the effects: the obstacles' hit reactions with sparks, the
// transparent and grey car looks, and the skin switch. Every click logs "Showcase: button <name> clicked";
// the buttons' screen rectangles are logged once when the panel is laid out. The display cars carry the
// click-and-release mover: press one, release along or against its nose, and it slides along its axis.
//
// With a car count the lot grows to hold that many cars and the panel stays away: that is the benchmark
// scene.

#include <string>
#include <vector>

#include "engine/core/Math.h"

struct ShowcaseOptions {
    int carCount = 0;  // 0: the display set
    bool dusk = false;
    bool ui = true;
};

class Showcase {
public:
    static constexpr const char* kSceneName = "Showcase";

    // Registers the showcase scene and builds it into the active scene now.
    static void Build(const ShowcaseOptions& options = {});
    // The lot's size in cells for the options.
    static Vector2 LotSize(const ShowcaseOptions& options);
    // Names of the panel's buttons, in order, as they appear in the click log.
    static const std::vector<std::string>& ButtonNames();
};
