/*
 * Makes UI objects and the sprites they show. Each widget starts in Node, which turns a Place into
 * a rectangle; images, texts and buttons add their components to that object, and a caption button
 * puts a text under a button. Sprites are packed into one shared atlas, and all but pictures are
 * drawn on first request and kept in maps keyed by what they were drawn from, so equal requests
 * return the same sprite. Pictures skip the maps and are packed anew at each call.
 */
#include "layouts/UiBuilder.h"

#include <map>
#include <tuple>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"

namespace Ui {

namespace {

// Sprites hold textures; the caches outlive every scene and are never destroyed (the render device may be
// gone at exit).
template <typename K>
std::map<K, std::shared_ptr<Sprite>>& Cache() {
    // There is one map per key type, not per function: functions with the same key type share
    // entries and need different keys, as CircleSprite (0) and WhiteSprite (1) have.
    static auto* cache = new std::map<K, std::shared_ptr<Sprite>>();
    return *cache;
}

// The UI's sprites share the atlas's pages, so a screen of them costs the sprite batch a draw or two.
std::shared_ptr<Sprite> Packed(const PixelImage& image, Vector4 border, std::string name) {
    static auto* atlas = new SpriteAtlas();
    return atlas->Add(image.width, image.height, image.rgba, border, std::move(name));
}

std::shared_ptr<Sprite> Sliced(const NineSlice& art, const std::string& name) {
    // The border goes in as left, bottom, right, top; another order would put the slices at the
    // wrong edges.
    return Packed(art.image, Vector4(art.left, art.bottom, art.right, art.top), name);
}

using ColorKey = std::tuple<float, float, float, float>;
// Keys compare exact floats, so colours that differ by a rounding step get sprites of their own.
ColorKey Key(Color c) { return {c.x, c.y, c.z, c.w}; }

}  // namespace

Canvas* ScreenCanvas(const std::string& name, int sortingOrder) {
    Canvas* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->sortingOrder(sortingOrder);
    return canvas;
}

RectTransform* Node(const std::string& name, Transform* parent, const Place& place) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // A negative anchorMax.x means a point anchor. Stretch spans (0, 0) to (1, 1) with size 0,
    // which fills the parent.
    rect->SetAnchors(place.anchor, place.anchorMax.x < 0.0f ? place.anchor : place.anchorMax);
    rect->pivot(place.pivot);
    rect->anchoredPosition(place.position);
    rect->sizeDelta(place.size);
    return rect;
}

Image* AddImage(const std::string& name, Transform* parent, const Place& place, std::shared_ptr<Sprite> sprite,
                Color color) {
    RectTransform* rect = Node(name, parent, place);
    Image* image = rect->gameObject().AddComponent<Image>();
    // The border has to be read before the sprite is moved away below. Only art with a border is
    // sliced, so its corners keep their size when the widget is resized.
    if (sprite && sprite->border() != Vector4(0.0f)) image->type(ImageType::Sliced);
    image->sprite(std::move(sprite));
    image->color(color);
    return image;
}

Text* AddText(const std::string& name, Transform* parent, const Place& place, const std::string& text,
              int fontSize, Color color, Alignment alignment) {
    RectTransform* rect = Node(name, parent, place);
    Text* label = rect->gameObject().AddComponent<Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->color(color);
    label->alignment(alignment);
    return label;
}

Button* AddButton(const std::string& name, Transform* parent, const Place& place, std::shared_ptr<Sprite> sprite,
                  Color color) {
    Image* image = AddImage(name, parent, place, std::move(sprite), color);
    return image->gameObject().AddComponent<Button>();
}

std::shared_ptr<Sprite> PanelSprite(Color fill, Color border, float radius, float borderWidth) {
    auto& sprite =
        Cache<std::tuple<ColorKey, ColorKey, float, float>>()[{Key(fill), Key(border), radius, borderWidth}];
    // The art is 128 square whatever the widget's size, so that size is not part of the key;
    // slicing fits it.
    if (!sprite) sprite = Sliced(SpriteArt::Panel({128, 128}, {fill, border, radius, borderWidth}), "panel");
    return sprite;
}

std::shared_ptr<Sprite> ButtonSprite(Color face, float scale) {
    auto& sprite = Cache<std::pair<ColorKey, float>>()[{Key(face), scale}];
    if (!sprite) {
        // A scale of 1.5 gives a side of 192, with 28 and 8 growing to 42 and 12; a fractional
        // side is cut down.
        const int side = static_cast<int>(128.0f * scale);
        sprite = Sliced(SpriteArt::Button({side, side}, face, 28.0f * scale, 8.0f * scale), "button");
    }
    return sprite;
}

std::shared_ptr<Sprite> IconSprite(Icon icon, int size) {
    auto& sprite = Cache<std::pair<int, int>>()[{static_cast<int>(icon), size}];
    if (!sprite) sprite = Packed(IconArt::Draw(icon, size), Vector4(0.0f), IconArt::Name(icon));
    return sprite;
}

std::shared_ptr<Sprite> CircleSprite() {
    auto& sprite = Cache<int>()[0];
    if (!sprite) sprite = Packed(SpriteArt::Circle(64, Color(1.0f)), Vector4(0.0f), "circle");
    return sprite;
}

std::shared_ptr<Sprite> PictureSprite(const PixelImage& image, const std::string& name) {
    return Packed(image, Vector4(0.0f), name);
}

std::shared_ptr<Sprite> WhiteSprite() {
    auto& sprite = Cache<int>()[1];
    if (!sprite) sprite = Packed(PixelImage(4, 4, Color(1.0f)), Vector4(0.0f), "white");
    return sprite;
}

}  // namespace Ui

namespace Ui {

// The caption is the button's first child, so a caller can reach it with GetChild(0), as the skin
// shop does.
Button* AddCaptionButton(const std::string& name, Transform* parent, const Place& place,
                         const std::string& caption, Color face, int size) {
    Button* button = AddButton(name, parent, place, ButtonSprite(face));
    AddText("Caption", &button->transform(), Place::Stretch(), caption, size, Color(1.0f));
    return button;
}

}  // namespace Ui
