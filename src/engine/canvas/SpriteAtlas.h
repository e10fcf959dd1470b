#pragma once
// Packs the UI's small pictures into shared pages, so that a screen of panels, buttons and icons samples a few
// textures and the sprite batch (which joins up to four textures per draw) draws it in a few calls.
//
// Pictures go on shelves: left to right along the lowest open shelf, a new shelf above it when the row is full,
// a new page when the page is. Each picture is framed by copies of its own edge texels, kPadding wide: linear
// filtering at a sprite's edge then reads the sprite's own colours, as it does at the clamped edge of a texture
// of its own, and never its neighbour's. Pages are kPageSize square, well inside the 2048 texels every WebGL 2
// phone takes; a picture too large for a page keeps a texture of its own.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Sprite;
class Texture;

class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 2;

    // rgba: width x height texels, rows bottom-up as Texture takes them; border as Sprite::Create takes it.
    std::shared_ptr<Sprite> Add(int width, int height, const std::vector<std::uint8_t>& rgba,
                                Vector4 border = Vector4(0.0f), std::string name = {});
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfBottom = 0;  // texel rows, from the bottom of the page
        int shelfHeight = 0;
        int nextX = 0;
    };

    // The page and lower-left texel of a free block of this size, opening a shelf or a page when needed.
    Page& Place(int width, int height, int& x, int& y);

    std::vector<Page> pages_;
};
