#pragma once
// The game is laid out for a portrait design screen; a window of another shape shows it as large as fits,
// centred, with bars on the remaining sides. Window positions come from the window system with the origin at
// the top-left in window units (which may differ from framebuffer pixels on dense displays); the game wants
// framebuffer pixels of its own screen with the origin at the bottom-left.

#include "engine/core/Math.h"

struct Letterbox {
    int x = 0;  // the game screen inside the framebuffer, origin bottom-left
    int y = 0;
    int width = 1;
    int height = 1;

    static Letterbox Fit(Vector2Int framebuffer, Vector2Int design);

    Vector2 WindowToScreen(Vector2 windowPosition, Vector2Int windowSize, Vector2Int framebufferSize) const;
    bool Contains(Vector2 screenPoint) const;
};
