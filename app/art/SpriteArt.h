#pragma once
// UI sprites made in code: rounded panels and buttons (nine-sliced), a circle and a soft shadow. Sizes are in
// pixels — ask for twice the size for a 2× screen; the shapes are signed-distance drawings, so every size is
// crisp. Images have straight alpha and rows bottom to top (PixelImage).
//
// Nine-slicing: the border sizes say how many pixels on each side hold the corners, the rim and the
// button's lip; everything between them is uniform along the stretch, so scaling the middle never blurs.

#include "art/PixelImage.h"

struct NineSlice {
    PixelImage image;
    int left = 0, right = 0, bottom = 0, top = 0;  // pixels
};

struct PanelStyle {
    Color fill{1.0f};
    Color border{0.0f, 0.0f, 0.0f, 1.0f};
    float radius = 24.0f;      // pixels
    float borderWidth = 4.0f;  // pixels; 0 for none
};

namespace SpriteArt {

NineSlice Panel(Vector2Int size, const PanelStyle& style);
// A raised "candy" button: a face with a glossy top rim over a darker lip at the bottom.
NineSlice Button(Vector2Int size, Color face, float radius = 28.0f, float lip = 8.0f);
PixelImage Circle(int diameter, Color color);
// A blurred rounded rectangle to lay under panels; `blur` pixels of falloff on each side.
NineSlice SoftShadow(Vector2Int size, float radius, float blur, float opacity = 0.35f);

}  // namespace SpriteArt
