#pragma once
// The component the panel attaches to every object whose name ends in "_N" (a widget). When attached it
// registers its object: in the nearest sub-group (UISubManager) at or above it, else in UIManager under the
// nearest panel's Name, else nowhere. It performs the single-widget operations on the controls of its own
// object, fetching the control each time; a missing control is logged ("未找到RectTransform", "未找到Image",
// "未找到Button", "未找到Text", "未找到InputField") and the operation does nothing and returns its fallback.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Button;
class Image;
class InputField;
class RectTransform;
class Sprite;
class Text;

class UIBehavior : public Component {
public:
    void SetSelfActive(bool value);
    void MoveRectTransformAnchoredPosition(Vector2 end, float duration);
    void SetRectPosition(Vector2 value);
    void SetRectSize(Vector2 value);
    void SetImageSprite(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> GetImageSprite();
    void ImageDOFade(float alpha, float duration);
    void SetImageColor(Color color);
    // Keeps red, green and blue.
    void SetImageColorAlpha(float alpha);
    // -1 without an image.
    float GetImageFillAmount();
    void ChangeImageFillAmount(float value);
    void AddButtonListener(std::function<void()> handler);
    // The button component's enabled flag: a disabled button stays visible but takes no presses.
    void SetButtonActive(bool active);
    std::optional<std::string> GetText();
    void SetText(std::string text);
    void SetTextFontSize(int size);
    std::optional<std::string> GetInputFieldText();

    // The pulse: with a button on the object, for ever: scale to minScale over duration, wait duration, scale
    // to maxScale over duration, wait duration. For a caller to run; it ends when this widget is destroyed.
    Routine DOScaleFrame(float minScale, float maxScale, float duration);
    // The slide (a tutorial hand): for ever: anchored position = start, child 0 shown and child 1 hidden;
    // after 0.2 s swap them and move to end over duration; wait duration + 0.2 s. Missing children are
    // skipped.
    Routine DOMoveFrame(Vector2 start, Vector2 end, float duration);

protected:
    // The creation step: registration.
    void Awake() override;

private:
    RectTransform* FindRect();
    Image* FindImage();
    Button* FindButton();
    Text* FindText();
};
