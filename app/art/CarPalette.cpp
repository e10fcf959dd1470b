/*
 * Turns a skin and a paint number into colours for the material slots of the car meshes. One
 * table, MaskedSlot, holds each slot's colour and how strongly the paint tints it; the mask image
 * shows it as it is, while SlotColor mixes in the paint for the finished palettes, which Atlas
 * sets side by side. SlotUv and SlotImage must agree on the grid, because meshes store just the
 * uv.
 */
#include "art/CarPalette.h"

#include <algorithm>
#include <array>
#include <functional>

#include "art/ColorTools.h"

namespace {

using ColorTools::Rgb;

constexpr int kSlotsPerRow = 4;
constexpr int kSlotTexels = CarPalette::kTextureSize / kSlotsPerRow;

// Bright, saturated, friendly: no two neighbours alike so a full lot reads as a mosaic.
constexpr std::array<std::uint32_t, 10> kClassicPaints = {0xE63946, 0xF4842D, 0xFFC23C, 0x8BD346, 0x2BB673,
                                                          0x17BEBB, 0x3A86FF, 0x5E60CE, 0x9B5DE5, 0xF15BB5};
// Sun-faded enamel: softer, warmer, paired with a cream roof and chrome.
constexpr std::array<std::uint32_t, 9> kRetroPaints = {0xD1495B, 0x6CC5A0, 0xF2C94C, 0x6FB7D8, 0xF28F6B,
                                                       0x9DBF6E, 0xB08BD8, 0x2E9C95, 0xE87EA1};

// The second modulo brings negative variants into range: with ten paints, -1 becomes (-1 + 10) %
// 10 = 9. `count` must be above zero.
int Wrap(int variant, int count) { return ((variant % count) + count) % count; }

// A slot as the tinting shader sees it: rgb, and in alpha how far the material colour (the paint) tints it.
Color MaskedSlot(CarSkin skin, CarSlot slot) {
    const bool retro = skin == CarSkin::Retro;
    switch (slot) {
        case CarSlot::Paint:
            return Color(1.0f);
        case CarSlot::PaintShade:
            return Color(0.72f, 0.72f, 0.72f, 1.0f);
        case CarSlot::Roof:
            // With alpha 0.88 a paint channel of 0.5 comes out as 1 - 0.5 × 0.88 = 0.56.
            return Color(1, 1, 1, 0.88f);  // the paint lifted toward white
        case CarSlot::Stripe:
            return retro ? Rgb(0xF6EEDC, 0.0f) : Rgb(0xFFFFFF, 0.0f);
        case CarSlot::Glass:
            return retro ? Rgb(0x8CC8DA, 0.0f) : Rgb(0x35465F, 0.0f);
        case CarSlot::Headlight:
            return Rgb(0xFFF4CF, 0.0f);
        case CarSlot::Taillight:
            return Rgb(0xD7263D, 0.0f);
        case CarSlot::Trim:
            return retro ? Rgb(0x4A4540, 0.0f) : Rgb(0x2E3238, 0.0f);
        case CarSlot::Chrome:
            return Rgb(0xDCE2E8, 0.0f);
        case CarSlot::Tyre:
            return Rgb(0x26272B, 0.0f);
        case CarSlot::Hub:
            return retro ? Rgb(0xE9ECEF, 0.0f) : Rgb(0xB8BEC7, 0.0f);
        case CarSlot::Underbody:
            return Rgb(0x1C1E22, 0.0f);
        case CarSlot::Indicator:
            return Rgb(0xFF9F1C, 0.0f);
        case CarSlot::Plate:
            return Rgb(0xF2F4F0, 0.0f);
        case CarSlot::Interior:
            return Rgb(0x3F444C, 0.0f);
        case CarSlot::Sign:
            return Rgb(0xFFB627, 0.0f);
        case CarSlot::Count:
            break;
    }
    return Color(1.0f);
}

// Fills the grid row by row: slot 5 starts at texel (4, 4). The sixteen slots fill it exactly, so
// one more would land below the image unless the grid grows.
PixelImage SlotImage(const std::function<Color(CarSlot)>& colorOf) {
    PixelImage image(CarPalette::kTextureSize, CarPalette::kTextureSize);
    for (int s = 0; s < static_cast<int>(CarSlot::Count); ++s) {
        const Color c = colorOf(static_cast<CarSlot>(s));
        const int x0 = (s % kSlotsPerRow) * kSlotTexels, y0 = (s / kSlotsPerRow) * kSlotTexels;
        for (int y = y0; y < y0 + kSlotTexels; ++y)
            for (int x = x0; x < x0 + kSlotTexels; ++x) image.Set(x, y, c);
    }
    return image;
}

}  // namespace

namespace CarPalette {

// The half step aims at the block's centre: slot 5 gives 1.5 × 0.25 = 0.375 on both axes.
Vector2 SlotUv(CarSlot slot) {
    const int index = static_cast<int>(slot);
    const float cell = 1.0f / static_cast<float>(kSlotsPerRow);
    return Vector2((static_cast<float>(index % kSlotsPerRow) + 0.5f) * cell,
                   (static_cast<float>(index / kSlotsPerRow) + 0.5f) * cell);
}

int PaintCount(CarSkin skin) {
    return static_cast<int>(skin == CarSkin::Retro ? kRetroPaints.size() : kClassicPaints.size());
}

Color PaintColor(CarSkin skin, int variant) {
    const int i = Wrap(variant, PaintCount(skin));
    return Rgb(skin == CarSkin::Retro ? kRetroPaints[static_cast<std::size_t>(i)]
                                      : kClassicPaints[static_cast<std::size_t>(i)]);
}

// The final colour is what the tinting shader would make of the mask with this variant's paint.
Color SlotColor(CarSkin skin, int variant, CarSlot slot) {
    const Color mask = MaskedSlot(skin, slot);
    // Alpha 0 leaves the tint at white and so keeps the fixed colour; alpha 1 multiplies by the
    // full paint.
    const Vector3 tint = Vector3(1.0f) + (Vector3(PaintColor(skin, variant)) - Vector3(1.0f)) * mask.w;
    return Color(Vector3(mask) * tint, 1.0f);
}

PixelImage Texture(CarSkin skin, int variant) {
    return SlotImage([&](CarSlot slot) { return SlotColor(skin, variant, slot); });
}

PixelImage PaintMask(CarSkin skin) {
    return SlotImage([&](CarSlot slot) { return MaskedSlot(skin, slot); });
}

PixelImage Atlas(CarSkin skin) {
    const int count = PaintCount(skin);
    PixelImage atlas(kTextureSize * count, kTextureSize);
    for (int v = 0; v < count; ++v) {
        const PixelImage palette = Texture(skin, v);
        // Variant v fills the columns from 16 × v on, the placement that AtlasScaleOffset relies
        // on.
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x) atlas.Set(v * kTextureSize + x, y, palette.At(x, y));
    }
    return atlas;
}

Vector4 AtlasScaleOffset(CarSkin skin, int variant) {
    const float count = static_cast<float>(PaintCount(skin));
    return Vector4(1.0f / count, 1.0f, static_cast<float>(Wrap(variant, PaintCount(skin))) / count, 0.0f);
}

MeshData Baked(const MeshData& mesh, const PixelImage& palette) {
    MeshData out = mesh;
    // Without a palette the copy goes back unchanged, its colour list included.
    if (palette.empty()) return out;
    // Vertices that lack a colour get white, so the multiplication below gives them the plain
    // palette colour.
    out.colors.resize(out.positions.size(), Color(1.0f));
    for (std::size_t i = 0; i < out.positions.size() && i < out.uvs.size(); ++i) {
        // A uv of exactly 1 would give texel 16 in a palette 16 wide; the clamp brings it back to
        // 15.
        const int x =
            std::clamp(static_cast<int>(out.uvs[i].x * static_cast<float>(palette.width)), 0, palette.width - 1);
        const int y =
            std::clamp(static_cast<int>(out.uvs[i].y * static_cast<float>(palette.height)), 0, palette.height - 1);
        out.colors[i] *= palette.At(x, y);
    }
    return out;
}

}  // namespace CarPalette
