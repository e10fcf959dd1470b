/*
 * Holds RGBA images in CPU memory and brings their GPU copies up to date lazily. The factories
 * check or decode the input and hand the bytes to the constructor, while SetPixels and WritePixels
 * change only the CPU image and note what changed. gpuHandle then turns those notes into a full
 * creation, a full update or a one-rectangle update, and clears them. Because the CPU image is
 * always complete, a new device can be served from it at any time.
 */
#include "engine/render/Texture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"

namespace {

// Incremented before use, so the first texture gets id 1.
std::uint32_t lastTextureId = 0;

// Logs the mismatch.
bool SizeMatches(int width, int height, const std::vector<std::uint8_t>& pixels) {
    // The sign test comes first because a negative size would turn into a huge number in the cast.
    // A 2 x 3 image needs exactly 24 bytes.
    if (width > 0 && height > 0 &&
        pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return true;
    Log::Error("Texture: " + std::to_string(pixels.size()) + " bytes do not make a " + std::to_string(width) +
               " x " + std::to_string(height) + " RGBA image");
    return false;
}

// The smallest region that holds both.
TextureRegion Union(TextureRegion a, TextureRegion b) {
    // Only a can be empty: b comes from WritePixels, whose size check has already refused zero
    // sizes. Joining {0, 0, 4, 4} and {8, 2, 4, 4} gives {0, 0, 12, 6}, including texels nobody
    // wrote.
    if (a.empty()) return b;
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::vector<std::uint8_t> pixels,
                                           TextureFilter filter, TextureWrap wrap) {
    if (!SizeMatches(width, height, pixels)) return nullptr;
    return std::make_shared<Texture>(width, height, std::move(pixels), filter, wrap);
}

namespace {

// Rows bottom-up, `channels` bytes a texel; null (logged) when the file is missing or not a PNG.
std::optional<std::vector<std::uint8_t>> ReadPng(const std::string& path, int channels, int& width, int& height) {
    int inFile = 0;
    // stb_image decodes top row first, so this flag must be set before the load to get row 0 at
    // the bottom.
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &inFile, channels);
    if (!data) {
        Log::Error("Texture: cannot read PNG '" + path + "': " + stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * channels);
    stbi_image_free(data);
    return pixels;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, TextureFilter filter, TextureWrap wrap) {
    int width = 0, height = 0;
    auto pixels = ReadPng(path, 4, width, height);
    return pixels ? std::make_shared<Texture>(width, height, std::move(*pixels), filter, wrap) : nullptr;
}

std::shared_ptr<Texture> Texture::LoadCoveragePng(const std::string& path) {
    int width = 0, height = 0;
    const auto coverage = ReadPng(path, 1, width, height);
    if (!coverage) return nullptr;
    // Starting from 255 leaves the colour white, so the loop sets only every fourth byte: the
    // coverage of texel 5 goes to byte 23.
    std::vector<std::uint8_t> pixels(coverage->size() * 4, 255);
    for (std::size_t i = 0; i < coverage->size(); ++i) pixels[i * 4 + 3] = (*coverage)[i];
    return std::make_shared<Texture>(width, height, std::move(pixels), TextureFilter::Linear, TextureWrap::Clamp);
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> texture = std::make_shared<Texture>(
        1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, TextureFilter::Nearest, TextureWrap::Repeat);
    return texture;
}

const std::shared_ptr<Texture>& Texture::clear() {
    static const std::shared_ptr<Texture> texture = std::make_shared<Texture>(
        1, 1, std::vector<std::uint8_t>{0, 0, 0, 0}, TextureFilter::Nearest, TextureWrap::Repeat);
    return texture;
}

// Does not check the byte count against the size, so callers must pass pixels that match, as the
// factories here do.
Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFilter filter, TextureWrap wrap)
    : desc_{width, height, filter, wrap}, pixels_(std::move(pixels)), id_(++lastTextureId) {}

Texture::~Texture() {
    if (gpu_.live()) RenderDevice::current().DestroyTexture(gpu_.handle);
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    if (!SizeMatches(width, height, pixels)) return false;
    desc_.width = width;
    desc_.height = height;
    pixels_ = std::move(pixels);
    // Makes the next gpuHandle send the whole image, which also covers any blocks written before
    // or after this call.
    replaced_ = true;
    if (!gpu_.handle) gpu_ = {};  // a refused image may fit now
    return true;
}

bool Texture::WritePixels(int x, int y, int width, int height, const std::vector<std::uint8_t>& pixels) {
    if (!SizeMatches(width, height, pixels)) return false;
    if (x < 0 || y < 0 || x + width > desc_.width || y + height > desc_.height) {
        Log::Error("Texture: a " + std::to_string(width) + " x " + std::to_string(height) + " block at " +
                   std::to_string(x) + ", " + std::to_string(y) + " does not fit a " +
                   std::to_string(desc_.width) + " x " + std::to_string(desc_.height) + " image");
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        // Offset of the row's first byte in the whole image: a block at (2, 1) in an image 8
        // texels wide starts at (1 * 8 + 2) * 4 = 40.
        const std::size_t to = (static_cast<std::size_t>(y + row) * desc_.width + x) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    written_ = Union(written_, {x, y, width, height});
    return true;
}

TextureHandle Texture::gpuHandle() const {
    RenderDevice& device = RenderDevice::current();
    // The generation is tested first because a handle made on an earlier device means nothing on
    // this one. Creation sends all of pixels_, so pending changes need no separate upload.
    if (gpu_.generation != device.generation()) {
        // A texture the device refused (too large) stays refused on that device: asked once, logged once.
        gpu_ = {device.CreateTexture(desc_, pixels_.data()), device.generation()};
    } else if (replaced_ && gpu_.handle) {
        device.UpdateTexture(gpu_.handle, desc_, pixels_.data());
    } else if (!written_.empty() && gpu_.handle) {
        device.UpdateTextureRegion(gpu_.handle, desc_, written_, pixels_.data());
    }
    // Cleared on every path, since whichever upload ran has taken in all changes so far.
    replaced_ = false;
    written_ = {};
    return gpu_.handle;
}
