/*
 * Copies small pictures into large shared textures and hands back sprites that point at their part
 * of a page. Add checks the picture, has Place reserve a block big enough for picture and frame,
 * writes the framed texels there and describes the inner area to the sprite. Space is only ever
 * handed out, and just the newest page is tried.
 */
#include "engine/canvas/SpriteAtlas.h"

#include <algorithm>

#include "engine/canvas/Sprite.h"
#include "engine/render/Texture.h"

namespace {

// The picture with its edge texels repeated kPadding times on every side.
std::vector<std::uint8_t> Framed(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Needs a width and height of at least 1, or the clamp ranges would be reversed; Add checks
    // this first. For width 16 a row has 20 texels: x = 0 reads column 0 and x = 19 reads column
    // 15.
    const int p = SpriteAtlas::kPadding;
    const int framedWidth = width + 2 * p;
    std::vector<std::uint8_t> framed(static_cast<std::size_t>(framedWidth) * (height + 2 * p) * 4);
    for (int y = 0; y < height + 2 * p; ++y) {
        const int sourceY = std::clamp(y - p, 0, height - 1);
        for (int x = 0; x < framedWidth; ++x) {
            const int sourceX = std::clamp(x - p, 0, width - 1);
            const auto from = rgba.begin() + (static_cast<std::ptrdiff_t>(sourceY) * width + sourceX) * 4;
            std::copy(from, from + 4, framed.begin() + (static_cast<std::ptrdiff_t>(y) * framedWidth + x) * 4);
        }
    }
    return framed;
}

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::Add(int width, int height, const std::vector<std::uint8_t>& rgba,
                                         Vector4 border, std::string name) {
    const int framedWidth = width + 2 * kPadding;
    const int framedHeight = height + 2 * kPadding;
    // Mismatched data and pictures over 1020 texels on a side bypass the pages, so Place can count
    // on a block that fits an empty page.
    const bool valid = width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    if (!valid || framedWidth > kPageSize || framedHeight > kPageSize)
        return Sprite::Create(Texture::FromRgba(width, height, rgba), border, std::move(name));
    int x = 0;
    int y = 0;
    Page& page = Place(framedWidth, framedHeight, x, y);
    // A 16 by 16 picture placed at the page's lower-left corner gets the sprite rectangle x = 2, y
    // = 1024 - 18 = 1006.
    page.texture->WritePixels(x, y, framedWidth, framedHeight, Framed(width, height, rgba));
    // Sprite rectangles count rows from the top of the page.
    const Rect rect{static_cast<float>(x + kPadding), static_cast<float>(kPageSize - (y + kPadding + height)),
                    static_cast<float>(width), static_cast<float>(height)};
    return Sprite::Create(page.texture, rect, border, std::move(name));
}

// The returned reference lasts until the next page is added, which may move the vector's elements.
SpriteAtlas::Page& SpriteAtlas::Place(int width, int height, int& x, int& y) {
    if (!pages_.empty()) {
        Page& page = pages_.back();
        if (page.nextX + width > kPageSize) {  // the shelf is full: open one above it
            page.shelfBottom += page.shelfHeight;
            page.shelfHeight = 0;
            page.nextX = 0;
        }
        // A taller picture may raise the open shelf, as nothing lies above it yet.
        if (page.shelfBottom + std::max(page.shelfHeight, height) <= kPageSize) {
            x = page.nextX;
            y = page.shelfBottom;
            page.nextX += width;
            page.shelfHeight = std::max(page.shelfHeight, height);
            return page;
        }
    }
    Page& page = pages_.emplace_back();
    page.texture = Texture::FromRgba(
        kPageSize, kPageSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kPageSize) * kPageSize * 4));
    x = 0;
    y = 0;
    page.nextX = width;
    page.shelfHeight = height;
    return page;
}
