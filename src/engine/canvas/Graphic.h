#pragma once
// Base of everything a canvas draws (images, text). A graphic describes itself as quads in its own rect
// space; the canvas places them in the world, applies the alpha of the canvas groups above and hands them to
// the sprite batch. A graphic with raycastTarget is what the event system hits under the pointer.

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Canvas;
class RectTransform;
class Texture;

// Four corners counter-clockwise (from the bottom-left for rectangles), in the graphic's rect space. A null
// texture draws plain colour.
struct UIQuad {
    const Texture* texture = nullptr;
    std::array<Vector2, 4> position{};
    std::array<Vector2, 4> uv{};
    Color color{1.0f};
};

class Graphic : public Behaviour {
public:
    static constexpr ComponentKind kKind = ComponentKind::Graphic;
    using KindOwner = Graphic;

    Color color() const { return color_; }
    void color(Color value) { color_ = value; }
    float alpha() const { return color_.w; }
    void alpha(float value) { color_.w = value; }
    // Multiplies the colour when drawn; selectables use it for their pressed and disabled looks, so the
    // colour the game sets stays as it was set.
    Color tint() const { return tint_; }
    void tint(Color value) { tint_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }

    // The object's RectTransform (added if the object has none yet).
    RectTransform& rectTransform();
    // The nearest canvas above, or null for a graphic outside any canvas.
    Canvas* canvas() const;

    // Appends this graphic's quads in rect space, coloured by colour and tint.
    virtual void Populate(std::vector<UIQuad>& quads) = 0;
    // Whether a point of the rect space hits this graphic.
    virtual bool HitTest(Vector2 localPoint);

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget_(raycastTargetByDefault) { MarkKind(kKind); }
    void Awake() override { rectTransform(); }
    Color drawColor() const { return color_ * tint_; }

private:
    WeakRef<RectTransform> rect_;
    Color color_{1.0f};
    Color tint_{1.0f};
    bool raycastTarget_;
};
