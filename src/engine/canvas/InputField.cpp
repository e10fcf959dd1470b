/*
 * Holds the edited string and keeps the label and placeholder in step with it. Typed input, code
 * that sets the text and a changed limit all go through the text setter, which filters, stores,
 * refreshes and then raises onValueChanged. Focus decides whether Update reads the keyboard and
 * whether letting go raises onEndEdit.
 */
#include "engine/canvas/InputField.h"

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

std::string InputField::Limited(const std::u32string& text) const {
    std::u32string kept;
    for (char32_t c : text) {
        if (c < 0x20 || c == 0x7F) continue;
        // Tested after control characters are skipped, so those don't use up the limit.
        if (characterLimit_ > 0 && kept.size() >= static_cast<std::size_t>(characterLimit_)) break;
        kept.push_back(c);
    }
    return Utf8::Encode(kept);
}

void InputField::text(const std::string& value) {
    const std::string cleaned = Limited(Utf8::Decode(value));
    // Update calls this on each focused frame, so an unchanged result must stop here or the event
    // would fire constantly.
    if (cleaned == text_) return;
    text_ = cleaned;
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::characterLimit(int value) {
    characterLimit_ = value < 0 ? 0 : value;
    // Setting the text to itself cuts it to the new limit, and raises onValueChanged only if
    // something was cut.
    text(text_);
}

void InputField::textComponent(Text* label) {
    label_ = WeakRef<Text>(label);
    if (label) label->supportRichText(false);
    Refresh();
}

void InputField::placeholder(Graphic* graphic) {
    placeholder_ = WeakRef<Graphic>(graphic);
    Refresh();
}

void InputField::Refresh() {
    if (Text* label = label_.get()) label->text(text_);
    if (Graphic* p = placeholder_.get()) p->gameObject().SetActive(text_.empty());
}

void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deselects again can't raise onEndEdit twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnSubmit() {
    if (!focused_) {
        OnSelect();
        return;
    }
    onSubmit_.Invoke(text_);
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::Update() {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    // Backspace goes first, so it removes old text and not a character typed in the same frame.
    if (Input::GetKeyDown(Key::Backspace)) Utf8::PopBack(next);
    next += Input::inputString();
    text(next);
}
