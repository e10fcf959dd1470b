#pragma once
// A sprite (or plain colour when there is none) drawn over the object's rectangle: stretched (Simple), as a
// nine-slice whose borders keep their size (Sliced), or partly, by fillAmount (Filled): cut horizontally or
// vertically from an edge, or as a pie swept around the centre (Radial360).

#include <memory>

#include "engine/canvas/Graphic.h"

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top,
    // 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;

    Image() : Graphic(true) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> value) { sprite_ = std::move(value); }
    ImageType type() const { return type_; }
    void type(ImageType value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod value) { fillMethod_ = value; }
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int value) { fillOrigin_ = value; }
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool value) { fillClockwise_ = value; }
    // 0..1; values outside are clamped. Only Filled images draw less than all of themselves.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value) { fillAmount_ = Math::Clamp01(value); }

    // Sizes the rectangle to the sprite's size in texels.
    void SetNativeSize();

    void Populate(std::vector<UIQuad>& quads) override;

private:
    void PopulateSliced(std::vector<UIQuad>& quads);
    void PopulateFilled(std::vector<UIQuad>& quads);
    // A quad given by four points in fractions of the rectangle (x right, y up).
    void EmitFraction(std::vector<UIQuad>& quads, const std::array<Vector2, 4>& fractions);
    Vector2 UvAt(Vector2 fraction) const;

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};
