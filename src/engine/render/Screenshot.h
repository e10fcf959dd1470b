#pragma once
// Pictures of the game screen as PNG files (the letterbox bars are not part of it).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct ScreenCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom-up, as the screen's y axis

    // The pixel at (x, y), origin bottom-left; transparent black outside the image.
    Color At(int x, int y) const;
};

class Screenshot {
public:
    // Writes the screen as it looks at the end of the next rendered frame (the call may come from game code
    // at any point of a frame). The outcome is logged.
    static void Capture(std::string path);
    // What has been drawn this frame so far: call after Renderer::Render, before the window presents. False
    // on the null device.
    static bool ReadScreen(ScreenCapture& image);
    static bool CaptureNow(const std::string& path);
    // False (logged) when the file cannot be written.
    static bool WritePng(const std::string& path, const ScreenCapture& image);

    // Renderer side: carries out the pending captures at the end of a frame.
    static void CapturePending();
};
