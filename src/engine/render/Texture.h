#pragma once
// An RGBA8 image. The pixels stay on the CPU side (headless runs read them; a new device re-uploads them),
// and the GPU copy is made on first use and refreshed after SetPixels. Blocks written into it (WritePixels)
// reach the GPU as the one rectangle that holds them all, not as the whole image: an atlas page that gains a
// sprite sends the sprite's texels, not 4 MB.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

class Texture {
public:
    // Rows bottom-up (row 0 is the bottom of the image, as texture coordinate v = 0). Null (logged) when the
    // pixel count does not match the size.
    static std::shared_ptr<Texture> FromRgba(int width, int height, std::vector<std::uint8_t> pixels,
                                             TextureFilter filter = TextureFilter::Linear,
                                             TextureWrap wrap = TextureWrap::Clamp);
    // Null (logged) when the file is missing or not a PNG.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, TextureFilter filter = TextureFilter::Linear,
                                            TextureWrap wrap = TextureWrap::Clamp);
    // A one-channel PNG of coverage (a font atlas) as white texels with the coverage as alpha.
    static std::shared_ptr<Texture> LoadCoveragePng(const std::string& path);
    // One opaque white pixel: what an unset texture property samples.
    static const std::shared_ptr<Texture>& white();
    // One transparent black pixel.
    static const std::shared_ptr<Texture>& clear();

    Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFilter filter, TextureWrap wrap);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return desc_.width; }
    int height() const { return desc_.height; }
    TextureFilter filter() const { return desc_.filter; }
    TextureWrap wrap() const { return desc_.wrap; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the image (the size may change); false (logged) when the pixel count does not match.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> pixels);
    // Copies a block of width x height texels (rows bottom-up, as the whole image) with its lower-left corner at
    // texel (x, y); false (logged) when it does not lie inside the image or its byte count is wrong.
    bool WritePixels(int x, int y, int width, int height, const std::vector<std::uint8_t>& pixels);
    // A number unique to this texture for the life of the process (batches sort by it).
    std::uint32_t id() const { return id_; }

    // Engine side: the texture on the current device, uploaded when needed.
    TextureHandle gpuHandle() const;

private:
    TextureDesc desc_;
    std::vector<std::uint8_t> pixels_;
    mutable GpuObject<TextureHandle> gpu_;
    mutable bool replaced_ = false;  // SetPixels since the last upload
    mutable TextureRegion written_;  // the union of the blocks written since the last upload
    std::uint32_t id_;
};
