/*
 * Writes small captures to PNG and reads them back with stb_image to check orientation, then
 * provokes failures to check that they come back as false with a logged error. Temporary files go
 * to the system's temp folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"

namespace {

// The process id in the name keeps test processes running at the same time from overwriting each
// other's files.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

TEST(Screenshot, PngKeepsTheScreensUpAndRight) {
    // Rows bottom-up: red at the bottom-left, blue at the top-right.
    ScreenCapture image;
    image.width = 2;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255};
    const auto path = TempFile("orientation.png");
    ASSERT_TRUE(Screenshot::WritePng(path.string(), image));

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the layout at four bytes per pixel, so byte 1 * 4 + 2 is the
    // blue of the second pixel.
    stbi_uc* file = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(file, nullptr);
    // A PNG's first row is the top of the picture.
    EXPECT_EQ(file[0 * 4 + 0], 0);
    EXPECT_EQ(file[1 * 4 + 2], 255) << "blue must be at the top-right";
    EXPECT_EQ(file[2 * 4 + 0], 255) << "red must be at the bottom-left";
    stbi_image_free(file);
    std::filesystem::remove(path);
}

TEST(Screenshot, FailuresAreReportedNotRaised) {
    LogCapture log;
    ScreenCapture broken;
    broken.width = 4;
    broken.height = 4;
    // A 4 x 4 RGBA image needs 64 bytes, so 3 cannot match the stated size.
    broken.rgba.resize(3);
    EXPECT_FALSE(Screenshot::WritePng(TempFile("broken.png").string(), broken));
    ScreenCapture fine;
    fine.width = fine.height = 1;
    fine.rgba = {1, 2, 3, 255};
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-folder/shot.png", fine));
    // Headless: the null device has no picture.
    EXPECT_FALSE(Screenshot::CaptureNow(TempFile("headless.png").string()));
    // One error for each of the three failed calls.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_FALSE(std::filesystem::exists(TempFile("headless.png")));
}

}  // namespace
