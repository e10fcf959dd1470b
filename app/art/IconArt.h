#pragma once
// Icons made in code: the five props, the currencies and the controls. Each is drawn on a 100 × 100 design
// grid as signed-distance shapes with a dark outline (a sticker look that reads on any button colour), so any
// pixel size is crisp; ask for twice the size on a 2× screen. Square images, straight alpha, rows bottom to
// top, transparent around the glyph.

#include "art/PixelImage.h"

enum class Icon {
    AddSteps,  // the five props, in prop-index order
    RemoveCar,
    AddTime,
    ShortenCar,
    TransparentCar,
    Coin,
    Stamina,
    Settings,
    Close,
    Play,
    Lock,
    Star,
    Video,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    VibrationOn,
    VibrationOff,
    Home,
    Pause,
    Hand,  // a gloved hand pointing up, its fingertip at (44, 90) of the design grid
    Count
};

namespace IconArt {

inline constexpr int kIconCount = static_cast<int>(Icon::Count);

PixelImage Draw(Icon icon, int size);
// Where the hand's fingertip lies in its image, as a share of the image's size from its centre.
inline constexpr Vector2 kHandTip{-0.06f, 0.40f};
const char* Name(Icon icon);
// The installed game's icon: a car driving off a dark lot towards the exit. `maskable` fills the whole square
// (a launcher cuts it to its own shape; the picture keeps inside the centre circle of 80 %), otherwise a
// rounded tile with a clear margin.
PixelImage DrawAppIcon(int size, bool maskable);
// The icon of a prop by its index 0–4 (add steps, remove car, add time, shorten car, transparent car).
Icon PropIcon(int propIndex);

// A skin's picture for the shop, drawn as the icons are, `width` pixels wide (aspect 15:11): for a car skin a
// car in its paint with a trim stripe on a strip of road; for a lot skin a parking lot on its ground under
// its sky, a car parked on it.
struct SkinLook {
    bool lot = false;
    Color paint{1.0f};  // a car's body; a lot's ground
    Color trim{1.0f};   // a car's stripe; a lot's sky
};
PixelImage SkinPicture(const SkinLook& look, int width);

}  // namespace IconArt
