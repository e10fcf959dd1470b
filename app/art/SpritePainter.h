#pragma once
// Paints anti-aliased sprites from signed-distance shapes. Shapes are written on a design grid of any size
// (icons use 100 × 100, y up, origin at the bottom-left like the image rows); the painter maps the grid onto
// the image, so one design gives crisp sprites at 1× and 2×. Coverage is the distance in pixels clamped to
// one pixel, which keeps edges smooth at every scale. Layers composite front over back; the result has
// straight alpha.

#include <functional>

#include "art/PixelImage.h"

class SpritePainter {
public:
    using Shape = std::function<float(Vector2)>;   // signed distance in design units
    using Shader = std::function<Color(Vector2)>;  // colour at a design point

    // `designSize` is the size of the design grid that covers the whole image.
    SpritePainter(int width, int height, Vector2 designSize);

    void Fill(const Shape& shape, Color color);
    void Fill(const Shape& shape, const Shader& shader);
    // The shape grown by `width` design units, painted behind what is drawn later: an outline.
    void Outline(const Shape& shape, float width, Color color);
    // A blurred copy of the shape: coverage falls off over `blur` design units on each side of its edge.
    void Blur(const Shape& shape, float blur, Color color);

    PixelImage Finish() const;

private:
    // Paints coverage(distance) through the shader where the shape reaches: `reach` design units on either
    // side of its edge are partly covered, beyond that a pixel is fully in or out. Tiles that lie wholly in
    // or out are settled from one distance at their centre (shapes are distance bounds), so small glyphs on
    // big images cost little.
    void Composite(const Shape& shape, float reach, const std::function<float(float)>& coverage,
                   const Shader& shader);

    void BorrowNeighbourColours(std::vector<Color>& straight, std::vector<bool>& known) const;

    int width_, height_;
    float scale_;
    std::vector<Color> premultiplied_;
};
