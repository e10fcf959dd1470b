/*
 * Checks how WritePixels changes a texture's own bytes, and which rectangle gpuHandle then sends
 * to the device. The first test counts changed bytes; the second installs a null device and reads
 * the uploads it noted. A new texture for each case keeps one case's writes out of the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Texture.h"

TEST(Texture, WritePixelsCopiesABlockInsideTheImageAndRefusesOthers) {
    struct Case {
        int x, y, width, height;
        std::size_t bytes;
        bool written;
    };
    // A texel takes four bytes, so the last block needs 2 * 2 * 4 = 16 and gets 12.
    const Case cases[] = {
        {1, 2, 2, 1, 8, true},    // inside
        {3, 0, 2, 1, 8, false},   // past the right edge
        {0, -1, 1, 1, 4, false},  // below the first row
        {0, 3, 1, 2, 8, false},   // past the top
        {0, 0, 2, 2, 12, false},  // too few bytes for the block
    };
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        auto texture = Texture::FromRgba(4, 4, std::vector<std::uint8_t>(64, 0));
        EXPECT_EQ(texture->WritePixels(c.x, c.y, c.width, c.height, std::vector<std::uint8_t>(c.bytes, 9)),
                  c.written)
            << c.x << "," << c.y;
        int changed = 0;
        for (std::uint8_t b : texture->pixels()) changed += b == 9;
        // The image starts as zeros and writes put in nines, so a refused write must leave none at
        // all, not a block clipped to the image.
        EXPECT_EQ(changed, c.written ? static_cast<int>(c.bytes) : 0) << c.x << "," << c.y;
    }
    // Rows are bottom-up: the block of the first case starts at the third row, second texel.
    auto texture = Texture::FromRgba(4, 4, std::vector<std::uint8_t>(64, 0));
    texture->WritePixels(1, 2, 2, 1, std::vector<std::uint8_t>(8, 9));
    // The block covers bytes 36 to 43, and the zero checked next, at 44, belongs to the texel just
    // right of it.
    EXPECT_EQ(texture->pixels()[(2 * 4 + 1) * 4], 9);
    EXPECT_EQ(texture->pixels()[(2 * 4 + 3) * 4], 0);
    Log::SetConsoleEnabled(true);
}

TEST(Texture, UploadsTheRegionWrittenSinceTheLastUploadAndNoMore) {
    struct Case {
        const char* name;
        bool uploadedBefore;
        std::vector<TextureRegion> writes;
        TextureRegion uploaded;
    };
    // The joined rectangle runs from the lowest corner to the highest: x from 0 to 15 and y from 1
    // to 14, hence 15 by 13.
    const Case cases[] = {
        {"one block", true, {{3, 5, 4, 2}}, {3, 5, 4, 2}},
        {"two far-apart blocks: the rectangle holding both", true, {{0, 1, 2, 2}, {12, 10, 3, 4}}, {0, 1, 15, 13}},
        {"a block at the top right edge", true, {{13, 14, 3, 2}}, {13, 14, 3, 2}},
        {"a write before the first upload: the creation carries it", false, {{3, 5, 4, 2}}, {0, 0, 16, 16}},
    };
    for (const Case& c : cases) {
        auto owned = std::make_unique<NullRenderDevice>();
        const NullRenderDevice& device = *owned;
        RenderDevice::Install(std::move(owned));
        auto texture = Texture::FromRgba(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0));
        if (c.uploadedBefore) texture->gpuHandle();
        for (const TextureRegion& w : c.writes)
            texture->WritePixels(w.x, w.y, w.width, w.height,
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(w.width) * w.height * 4, 9));
        const TextureHandle handle = texture->gpuHandle();
        texture->gpuHandle();  // nothing written since: nothing to send
        // Creating the texture counts as one upload of the whole image. Writes after it add a
        // single upload, even when there were two of them.
        ASSERT_EQ(device.textureUploads().size(), c.uploadedBefore ? 2u : 1u) << c.name;
        EXPECT_EQ(device.textureUploads().back().texture, handle) << c.name;
        EXPECT_EQ(device.textureUploads().back().region, c.uploaded) << c.name;
    }
    RenderDevice::Install(nullptr);
}
