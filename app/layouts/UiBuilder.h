#pragma once
// A compact way to lay out UI trees in code: each call makes one widget object under a parent with its
// placement, so a panel's layout reads as a list of widgets. Sprites are made in code (art/SpriteArt,
// art/IconArt) and shared through a small cache.

#include <memory>
#include <string>

#include "art/IconArt.h"
#include "art/SpriteArt.h"
#include "engine/canvas/Alignment.h"
#include "engine/core/Math.h"
#include "platform/AdOverlay.h"

class Button;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

namespace Ui {

// Where a widget sits in its parent: anchors (equal for a point), pivot, offset from the anchor, size.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0.0f};
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMax{-1.0f};  // negative: the same as anchor

    static Place Stretch() { return {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}}; }
};

// The anchors the screens place their widgets by (fractions of the parent's rectangle).
namespace Anchor {
inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTop{0.5f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kBottom{0.5f, 0.0f};
}  // namespace Anchor

// The banner's strip along the bottom: the screens where it can show (loading, home, a level) keep their
// texts and controls above this height, so the strip never covers them.
inline constexpr float kBannerSafeBottom = AdOverlay::kBannerHeight;

// A screen-space root canvas; higher sorting orders draw on top and take the pointer first.
Canvas* ScreenCanvas(const std::string& name, int sortingOrder);
RectTransform* Node(const std::string& name, Transform* parent, const Place& place);
Image* AddImage(const std::string& name, Transform* parent, const Place& place, std::shared_ptr<Sprite> sprite,
                Color color = Color(1.0f));
Text* AddText(const std::string& name, Transform* parent, const Place& place, const std::string& text,
              int fontSize, Color color, Alignment alignment = Alignment::MiddleCenter);
// An image with a Button on the same object.
Button* AddButton(const std::string& name, Transform* parent, const Place& place, std::shared_ptr<Sprite> sprite,
                  Color color = Color(1.0f));

// A candy button with a white caption.
Button* AddCaptionButton(const std::string& name, Transform* parent, const Place& place,
                         const std::string& caption, Color face, int size = 44);

// Cached sprites.
std::shared_ptr<Sprite> PanelSprite(Color fill, Color border, float radius = 36.0f, float borderWidth = 5.0f);
// scale: corners, lip and gloss that many times larger, for buttons on the lot's world-space canvases, whose
// units are smaller on the screen than a screen canvas's.
std::shared_ptr<Sprite> ButtonSprite(Color face, float scale = 1.0f);
std::shared_ptr<Sprite> IconSprite(Icon icon, int size = 128);
std::shared_ptr<Sprite> CircleSprite();
// A plain white pixel: backgrounds and bars tinted by the image colour.
std::shared_ptr<Sprite> WhiteSprite();
// A picture drawn once (not cached: the caller keeps it).
std::shared_ptr<Sprite> PictureSprite(const PixelImage& image, const std::string& name);

}  // namespace Ui
