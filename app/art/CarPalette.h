#pragma once
// How cars are coloured: by material, not by mesh. Car meshes carry white vertex colours and uvs that point
// at one slot of a small palette texture (paint, glass, lights, tyres…). A colour variant is the same mesh
// with another palette texture — one material per variant, which is what a car's MaterialGroup picks from —
// and the transparent material can drop the texture altogether.
//
// Palette texture: 16 × 16 RGBA, a 4 × 4 grid of slots of 4 × 4 texels; a slot's uv is its block centre, so
// bilinear filtering and the first two mip levels still show the slot's own colour.

#include <vector>

#include "art/PixelImage.h"
#include "engine/render/MeshData.h"

enum class CarSkin { Classic = 0, Retro = 1 };
inline constexpr int kCarSkinCount = 2;

enum class CarSlot {
    Paint,
    PaintShade,  // sills and lower panels: the paint a tone darker
    Roof,        // the paint again, or the second tone of a two-tone skin
    Stripe,      // decorative stripes and whitewalls
    Glass,
    Headlight,
    Taillight,
    Trim,  // bumpers, grille, mirrors
    Chrome,
    Tyre,
    Hub,
    Underbody,
    Indicator,
    Plate,  // number plates
    Interior,
    Sign,  // the bus's destination sign
    Count
};

namespace CarPalette {

inline constexpr int kTextureSize = 16;

Vector2 SlotUv(CarSlot slot);
// Number of body colours the skin offers (at least 8).
int PaintCount(CarSkin skin);
// Body colour of a variant; variants wrap around.
Color PaintColor(CarSkin skin, int variant);
Color SlotColor(CarSkin skin, int variant, CarSlot slot);
PixelImage Texture(CarSkin skin, int variant);
// The mesh with each vertex colour multiplied by the palette texel under its uv: the look of that variant
// without a texture (previews, flat-colour renderers).
MeshData Baked(const MeshData& mesh, const PixelImage& palette);

}  // namespace CarPalette
