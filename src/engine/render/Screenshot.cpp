/*
 * Collects the PNG paths asked for and later turns them into files: the game screen's rectangle is
 * read back from the current device and its pixels go to stb for encoding. A request only stores
 * its path, so the queue has to be drained after the frame is drawn. Failures are logged and
 * reported as false.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace {

std::vector<std::string>& pending() {
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace

Color ScreenCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0.0f);
    // Rows are packed at four bytes per pixel: with width 4, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Screenshot::Capture(std::string path) { pending().push_back(std::move(path)); }

bool Screenshot::ReadScreen(ScreenCapture& image) {
    const Vector4 rect = Renderer::screenRect();
    image.width = static_cast<int>(rect.z);
    image.height = static_cast<int>(rect.w);
    return RenderDevice::current().ReadPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), image.width,
                                              image.height, image.rgba);
}

bool Screenshot::CaptureNow(const std::string& path) {
    ScreenCapture image;
    if (!ReadScreen(image)) {
        Log::Error("Screenshot: there is no picture to capture without a graphics device (" + path + ")");
        return false;
    }
    return WritePng(path, image);
}

bool Screenshot::WritePng(const std::string& path, const ScreenCapture& image) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    // The encoder trusts the dimensions it is given, so a shorter buffer would be read past its
    // end.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Error("Screenshot: the image to write to '" + path + "' is empty or malformed");
        return false;
    }
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    Log::Info("Screenshot: wrote " + path);
    return true;
}

void Screenshot::CapturePending() {
    std::vector<std::string> paths;
    // The swap empties the queue before any file is written, so a path that fails is dropped, not
    // retried.
    paths.swap(pending());
    for (const std::string& path : paths) CaptureNow(path);
}
