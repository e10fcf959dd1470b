/*
 * Turns a widget name into a call on that widget's UIBehavior. Operations resolve the name through
 * GetUIBehavior, so a null result is handled the same way throughout: setters return without
 * effect and getters hand back a fallback. The scale pulse also keeps state: its coroutine handle
 * sits in routines_ under "scale:" plus the widget name, and starting, replacing and stopping a
 * pulse all work on that entry.
 */
#include "ui/UIWidgetOperations.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/UITween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "ui/UIBehavior.h"

// Null covers two cases, a name that finds no object and an object that carries no UIBehavior, so
// callers need just one check.
UIBehavior* UIWidgetOperations::GetUIBehavior(const std::string& name) {
    GameObject* object = GetWidgetObject(name);
    return object ? object->GetComponent<UIBehavior>() : nullptr;
}

void UIWidgetOperations::MoveRectTransformAnchoredPosition(const std::string& name, Vector2 end, float duration) {
    if (UIBehavior* w = GetUIBehavior(name)) w->MoveRectTransformAnchoredPosition(end, duration);
}

void UIWidgetOperations::SetRectPosition(const std::string& name, Vector2 value) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetRectPosition(value);
}

void UIWidgetOperations::SetRectSize(const std::string& name, Vector2 value) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetRectSize(value);
}

void UIWidgetOperations::SetImageColor(const std::string& name, Color color) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetImageColor(color);
}

void UIWidgetOperations::SetImageSprite(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetImageSprite(std::move(sprite));
}

std::shared_ptr<Sprite> UIWidgetOperations::GetImageSprite(const std::string& name) {
    UIBehavior* w = GetUIBehavior(name);
    return w ? w->GetImageSprite() : nullptr;
}

void UIWidgetOperations::ImageDOFade(const std::string& name, float alpha, float duration) {
    if (UIBehavior* w = GetUIBehavior(name)) w->ImageDOFade(alpha, duration);
}

// Works on the images themselves instead of calling the widget's UIBehavior, and starts a separate
// tween for each; the widget's object serves as the root of the search.
void UIWidgetOperations::ChildImageDOFade(const std::string& name, float alpha, float duration) {
    UIBehavior* w = GetUIBehavior(name);
    if (!w) return;
    for (Image* image : w->gameObject().GetComponentsInChildren<Image>(true))
        UITween::Fade(*image, alpha, duration).SetUpdate(UpdateType::Frame);
}

void UIWidgetOperations::SetImageColorAlpha(const std::string& name, float alpha) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetImageColorAlpha(alpha);
}

float UIWidgetOperations::GetImageFillAmount(const std::string& name) {
    UIBehavior* w = GetUIBehavior(name);
    return w ? w->GetImageFillAmount() : -1.0f;
}

void UIWidgetOperations::ChangeImageFillAmount(const std::string& name, float value) {
    if (UIBehavior* w = GetUIBehavior(name)) w->ChangeImageFillAmount(value);
}

void UIWidgetOperations::AddButtonListener(const std::string& name, std::function<void()> handler) {
    if (UIBehavior* w = GetUIBehavior(name)) w->AddButtonListener(std::move(handler));
}

void UIWidgetOperations::SetButtonActive(const std::string& name, bool active) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetButtonActive(active);
}

std::optional<std::string> UIWidgetOperations::GetText(const std::string& name) {
    UIBehavior* w = GetUIBehavior(name);
    return w ? w->GetText() : std::nullopt;
}

void UIWidgetOperations::SetText(const std::string& name, std::string text) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetText(std::move(text));
}

void UIWidgetOperations::SetTextFontSize(const std::string& name, int size) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetTextFontSize(size);
}

std::optional<std::string> UIWidgetOperations::GetInputFieldText(const std::string& name) {
    UIBehavior* w = GetUIBehavior(name);
    return w ? w->GetInputFieldText() : std::nullopt;
}

// Slide and fade are started together with the same duration. Each looks the name up for itself,
// so an unknown name goes through the lookup twice.
void UIWidgetOperations::DoFadeFrame(const std::string& name, Vector2 end, bool value, float duration) {
    MoveRectTransformAnchoredPosition(name, end, duration);
    ChildImageDOFade(name, value ? 1.0f : 0.0f, duration);
}

void UIWidgetOperations::DOScaleFrame(const std::string& name, float minScale, float maxScale, float duration) {
    UIBehavior* w = GetUIBehavior(name);
    if (!w) return;
    const std::string slot = "scale:" + name;
    // The replaced pulse's scale tween would fight the new one for up to a whole leg.
    if (RoutineRunning(slot)) Tween::KillAll(w->transform());
    RunWidgetRoutine(slot, w->DOScaleFrame(minScale, maxScale, duration));
}

void UIWidgetOperations::StopScaleFrame(const std::string& name) {
    UIBehavior* w = GetUIBehavior(name);
    if (!w) return;
    // The routine has to stop before the tweens are killed, or it could start another leg after
    // the scale is reset. With the entry erased, RoutineRunning reports false for this slot.
    if (auto it = routines_.find("scale:" + name); it != routines_.end()) {
        RoutineRunner().StopCoroutine(it->second);
        routines_.erase(it);
    }
    Tween::KillAll(w->transform());
    // A pulse can be stopped partway through a leg, so the scale is set to 1 outright, even when
    // no routine was recorded.
    w->transform().localScale(Vector3(1.0f));
}

// An entry alone proves nothing: a routine that ended by itself keeps its handle in the map until
// it is replaced or erased.
bool UIWidgetOperations::RoutineRunning(const std::string& slot) const {
    auto it = routines_.find(slot);
    return it != routines_.end() && it->second.running();
}

// Stops the old routine before its handle is overwritten, because afterwards nothing here could
// reach it. A first use of the slot simply creates the entry.
void UIWidgetOperations::RunWidgetRoutine(const std::string& slot, Routine routine) {
    Behaviour& runner = RoutineRunner();
    if (auto it = routines_.find(slot); it != routines_.end()) runner.StopCoroutine(it->second);
    routines_[slot] = runner.StartCoroutine(std::move(routine));
}
