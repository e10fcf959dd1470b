#pragma once
// Scene-wide look: the ambient light (a sky colour from above blending to a ground colour from below, which
// gives low-poly faces their soft shading) and an optional linear distance fog.

#include "engine/core/Math.h"

struct RenderSettings {
    Color ambientSky{0.62f, 0.66f, 0.74f, 1.0f};
    Color ambientGround{0.42f, 0.40f, 0.38f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 150.0f;
    float fogEnd = 400.0f;

    static RenderSettings& current();
    static void Reset() { current() = RenderSettings{}; }
};
