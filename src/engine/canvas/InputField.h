#pragma once
// A line of typed text. A press on the field selects it and gives it the keyboard: each frame it takes the
// text typed that frame (control characters left out, up to characterLimit code points), Backspace removes
// the last character, and Enter submits it (onSubmit, then onEndEdit as the field lets go). Typed text is
// shown as typed: the label's colour markup is switched off. The placeholder shows while the text is empty.

#include <string>

#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"

class Graphic;
class Text;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler, public ISubmitHandler {
public:
    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit; malformed UTF-8 repaired) and runs onValueChanged when it changed.
    void text(const std::string& value);
    int characterLimit() const { return characterLimit_; }
    // 0: no limit.
    void characterLimit(int value);
    bool isFocused() const { return focused_; }

    Text* textComponent() const { return label_.get(); }
    void textComponent(Text* label);
    Graphic* placeholder() const { return placeholder_.get(); }
    void placeholder(Graphic* graphic);

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onSubmit() { return onSubmit_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

protected:
    void Update() override;

private:
    std::string Limited(const std::u32string& text) const;
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    WeakRef<Text> label_;
    WeakRef<Graphic> placeholder_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onSubmit_;
    Event<const std::string&> onEndEdit_;
};
