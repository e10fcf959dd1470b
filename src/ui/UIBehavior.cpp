/*
 * Registers a widget under its object's name and carries out operations on that object's own
 * controls. Awake chooses the registry: the nearest sub-group, or else the nearest panel's entry
 * in UIManager. Later calls go through the Find helpers, which fetch a control and log when it is
 * missing, so each operation only has to handle null. The two endless animations are returned as
 * routines for the caller to run, and they hold weak handles because they may outlive the widget.
 */
#include "ui/UIBehavior.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "ui/IUIBase.h"
#include "ui/UIManager.h"
#include "ui/UISubManager.h"

namespace {

// Routines are free functions over weak handles: the routine belongs to the panel or sub-group that runs it
// and may outlive the widget.
Routine Pulse(WeakRef<GameObject> widget, float minScale, float maxScale, float duration) {
    // Each leg replaces the last: a tween joins the runner a step after it is made, so the leg before may
    // still be finishing, and two tweens must not write one scale.
    Tween leg;
    for (;;) {
        // With scales 0.9 and 1.1 and a duration of 0.5, one full pulse takes 1 second: half a
        // second towards 0.9, then half a second towards 1.1.
        for (float scale : {minScale, maxScale}) {
            // Checked before each leg, so after the widget is destroyed the routine ends once the
            // current wait is over.
            if (!widget) co_return;
            leg.Kill();
            leg = Tween::Scale(widget->transform(), scale, duration);
            co_await WaitForSeconds{duration};
        }
    }
}

// Only the upper bound is checked, so index must not be negative. A child that doesn't exist is
// skipped.
void ShowChild(GameObject& widget, int index, bool value) {
    if (index < widget.transform().childCount()) widget.transform().GetChild(index)->gameObject().SetActive(value);
}

Routine Slide(WeakRef<RectTransform> rect, Vector2 start, Vector2 end, float duration) {
    // Each round starts clean: the last round's move may still be finishing when the next begins.
    Sequence round;
    for (;;) {
        if (!rect) co_return;
        round.Kill();
        GameObject& widget = rect->gameObject();
        rect->anchoredPosition(start);
        ShowChild(widget, 0, true);
        ShowChild(widget, 1, false);
        // The callback fires 0.2 seconds into the round, when the widget may be gone, so it
        // captures a weak handle and not the reference.
        WeakRef<GameObject> handle(&widget);
        round = Sequence::Create()
                    .AppendInterval(0.2f)
                    .AppendCallback([handle] {
                        if (!handle) return;
                        ShowChild(*handle.get(), 0, false);
                        ShowChild(*handle.get(), 1, true);
                    })
                    .Append(UITween::AnchorPos(*rect.get(), end, duration))
                    .SetTarget(rect.get());
        // The wait must cover the interval and the move. With a duration of 1, the object rests
        // for 0.2 seconds, moves for 1 second, and the next round starts after 1.2 seconds. If the
        // interval in the sequence changes, this number must change with it.
        co_await WaitForSeconds{duration + 0.2f};
    }
}

// Finishes at once. It gives callers a valid routine to start when the widget lacks the control an
// animation needs.
Routine Nothing() { co_return; }

}  // namespace

void UIBehavior::Awake() {
    GameObject& object = gameObject();
    // The sub-group is asked first and ends the registration, so a widget inside one is not
    // entered under the panel and can't be found there by name.
    if (auto* group = object.GetComponentInParent<UISubManager>()) {
        group->RegisterWidget(&object);
        return;
    }
    auto* panel = object.GetComponentInParent<IUIBase>();
    // A widget outside any panel stays unregistered, and no message is logged.
    if (!panel) return;
    if (UIManager* manager = UIManager::Instance())
        manager->RegisterWidget(panel->Name(), &object);
    else
        Log::Error("UIManager未创建,无法注册" + object.name());
}

// The result is not cached, so a control added or removed later is noticed at the next call.
RectTransform* UIBehavior::FindRect() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) Log::Warning("未找到RectTransform");
    return rect;
}

Image* UIBehavior::FindImage() {
    auto* image = gameObject().GetComponent<Image>();
    if (!image) Log::Error("未找到Image");
    return image;
}

Button* UIBehavior::FindButton() {
    auto* button = gameObject().GetComponent<Button>();
    if (!button) Log::Error("未找到Button");
    return button;
}

Text* UIBehavior::FindText() {
    auto* text = gameObject().GetComponent<Text>();
    if (!text) Log::Error("未找到Text");
    return text;
}

void UIBehavior::SetSelfActive(bool value) { gameObject().SetActive(value); }

void UIBehavior::MoveRectTransformAnchoredPosition(Vector2 end, float duration) {
    // The call returns at once and the tween does the moving. No handle is kept here, so this
    // class can't stop the move later.
    if (RectTransform* rect = FindRect()) UITween::AnchorPos(*rect, end, duration);
}

void UIBehavior::SetRectPosition(Vector2 value) {
    if (RectTransform* rect = FindRect()) rect->anchoredPosition(value);
}

void UIBehavior::SetRectSize(Vector2 value) {
    if (RectTransform* rect = FindRect()) rect->sizeDelta(value);
}

void UIBehavior::SetImageSprite(std::shared_ptr<Sprite> sprite) {
    if (Image* image = FindImage()) image->sprite(std::move(sprite));
}

// Null can mean a missing Image, which is logged, or an Image that has no sprite set.
std::shared_ptr<Sprite> UIBehavior::GetImageSprite() {
    Image* image = FindImage();
    return image ? image->sprite() : nullptr;
}

void UIBehavior::ImageDOFade(float alpha, float duration) {
    if (Image* image = FindImage()) UITween::Fade(*image, alpha, duration);
}

void UIBehavior::SetImageColor(Color color) {
    if (Image* image = FindImage()) image->color(color);
}

void UIBehavior::SetImageColorAlpha(float alpha) {
    if (Image* image = FindImage()) image->alpha(alpha);
}

float UIBehavior::GetImageFillAmount() {
    Image* image = FindImage();
    // The fallback of -1 can be told apart from an empty fill of 0.
    return image ? image->fillAmount() : -1.0f;
}

void UIBehavior::ChangeImageFillAmount(float value) {
    if (Image* image = FindImage()) image->fillAmount(value);
}

void UIBehavior::AddButtonListener(std::function<void()> handler) {
    // The handler is added to those already there, so registering the same one again on each
    // opening of a panel would make it run several times per press.
    if (Button* button = FindButton()) button->onClick().Add(std::move(handler));
}

void UIBehavior::SetButtonActive(bool active) {
    if (Button* button = FindButton()) button->enabled(active);
}

// An empty optional means there is no Text component; a Text with nothing in it gives an empty
// string.
std::optional<std::string> UIBehavior::GetText() {
    Text* text = FindText();
    return text ? std::optional<std::string>(text->text()) : std::nullopt;
}

void UIBehavior::SetText(std::string value) {
    if (Text* text = FindText()) text->text(std::move(value));
}

void UIBehavior::SetTextFontSize(int size) {
    if (Text* text = FindText()) text->fontSize(size);
}

std::optional<std::string> UIBehavior::GetInputFieldText() {
    auto* field = gameObject().GetComponent<InputField>();
    if (!field) {
        Log::Warning("未找到InputField");
        return std::nullopt;
    }
    return field->text();
}

Routine UIBehavior::DOScaleFrame(float minScale, float maxScale, float duration) {
    // Only objects with a Button pulse. This check doesn't use FindButton, so a missing button is
    // not logged.
    if (!gameObject().GetComponent<Button>()) return Nothing();
    return Pulse(WeakRef<GameObject>(&gameObject()), minScale, maxScale, duration);
}

Routine UIBehavior::DOMoveFrame(Vector2 start, Vector2 end, float duration) {
    RectTransform* rect = FindRect();
    if (!rect) return Nothing();
    // The rectangle is looked up once, here, and the routine then follows it through the weak
    // handle.
    return Slide(WeakRef<RectTransform>(rect), start, end, duration);
}
