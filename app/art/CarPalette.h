#pragma once
// How cars are coloured: by material, not by mesh. Car meshes carry white vertex colours and uvs that point
// at one slot of a small palette texture (paint, glass, lights, tyres…), so a colour variant never needs its
// own mesh. Ways to show a variant:
// - Atlas(skin): every variant's palette side by side in one texture; a variant's material samples its part
//   through the texture's scale and offset (_MainTex_ST = AtlasScaleOffset). All colours of a car type draw
//   in one instanced batch. This is the way the game uses.
// - Texture(skin, variant): one variant's palette alone, every slot in its final colour.
// - PaintMask(skin) with the variant's PaintColor as the material colour, under a shader that tints by the
//   texture's alpha: colour = texel.rgb × mix(1, _Color.rgb, texel.a). Paint slots are white (or a shade of
//   grey) with alpha 1, fixed colours have alpha 0.
// The transparent material can drop the texture altogether.
//
// Palette texture: 16 × 16 RGBA, a 4 × 4 grid of slots of 4 × 4 texels; a slot's uv is its block centre, so
// bilinear filtering (without mipmaps) still shows the slot's own colour, in the atlas too.

#include <vector>

#include "art/PixelImage.h"
#include "engine/render/MeshData.h"

enum class CarSkin { Classic = 0, Retro = 1 };
inline constexpr int kCarSkinCount = 2;

enum class CarSlot {
    Paint,
    PaintShade,  // sills and lower panels: the paint a tone darker
    Roof,        // the paint a touch lighter: seen from above, a car keeps its colour
    Stripe,      // stripes, whitewalls and the cream window band of a two-tone skin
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
PixelImage PaintMask(CarSkin skin);
// PaintCount(skin) palettes in a row: 16·n × 16.
PixelImage Atlas(CarSkin skin);
// (scale u, scale v, offset u, offset v) that maps a palette uv into the variant's part of the atlas.
Vector4 AtlasScaleOffset(CarSkin skin, int variant);
// The mesh with each vertex colour multiplied by the palette texel under its uv: the look of that variant
// without a texture (previews, flat-colour renderers).
MeshData Baked(const MeshData& mesh, const PixelImage& palette);

}  // namespace CarPalette
