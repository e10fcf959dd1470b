#pragma once
// The agreement's scrollable text: a window of `visibleLines` lines of a longer text, moved by dragging up
// and down on it or by the mouse wheel over it (the canvas clips nothing, so the view shows whole lines instead of
// sliding a long label). The scroll mark (`thumb`, optional) shows where the window stands. The text's lines are
// its '\n' lines; the author keeps each short enough for the view's width.

#include <string>
#include <vector>

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Behaviour.h"

class RectTransform;
class Text;

class AgreementTextView : public Behaviour, public IDragHandler, public IScrollHandler {
public:
    Text* label = nullptr;
    RectTransform* thumb = nullptr;
    int visibleLines = 12;
    // Pixels of drag that move the window by one line.
    float lineHeight = 40.0f;
    // Lines one notch of the wheel moves.
    int linesPerNotch = 3;

    void SetText(const std::string& text);
    // Moves the window so it starts at `line`, kept inside the text.
    void ScrollTo(int line);
    int firstLine() const { return first; }
    int lineCount() const { return static_cast<int>(lines.size()); }
    bool AtEnd() const { return first + visibleLines >= lineCount(); }

    void OnDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

private:
    void Refresh();
    std::vector<std::string> lines;
    int first = 0;
    float pending = 0.0f;
    float pendingNotches = 0.0f;
};
