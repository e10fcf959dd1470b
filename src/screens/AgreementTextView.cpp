/*
 * Shows a long text through a window of whole lines. The text is split once, drag and wheel input
 * is gathered into whole line steps, and each change of the first line goes through a redraw that
 * rebuilds the label and moves the scroll thumb.
 */
#include "screens/AgreementTextView.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AgreementTextView::SetText(const std::string& text) {
    lines.clear();
    std::size_t start = 0;
    // The end position itself is allowed, so "a\n" gives "a" and an empty line, and an empty text
    // gives one empty line.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    first = 0;
    Refresh();
}

void AgreementTextView::ScrollTo(int line) {
    // With 5 lines and 20 visible the inner maximum turns -15 into 0; clamp requires an upper
    // bound not below the lower one.
    first = std::clamp(line, 0, std::max(0, lineCount() - visibleLines));
    Refresh();
}

void AgreementTextView::OnDrag(const PointerEventData& event) {
    // Screen y grows upward: dragging up brings later lines in.
    pending += event.delta.y;
    // The cast cuts toward zero and the rest is kept: at a line height of 40, 100 pixels give 2
    // steps and leave 20.
    const int steps = static_cast<int>(pending / lineHeight);
    if (steps == 0) return;
    pending -= static_cast<float>(steps) * lineHeight;
    ScrollTo(first + steps);
}

void AgreementTextView::OnScroll(const PointerEventData& event) {
    // The wheel turned up (away from the reader) goes back toward the start; a touchpad's fractions add up.
    pendingNotches += event.scrollDelta.y * static_cast<float>(linesPerNotch);
    const int turned = static_cast<int>(pendingNotches);
    if (turned == 0) return;
    pendingNotches -= static_cast<float>(turned);
    ScrollTo(first - turned);
}

void AgreementTextView::Refresh() {
    if (label) {
        std::string window;
        const int last = std::min(lineCount(), first + visibleLines);
        for (int i = first; i < last; ++i) window += (i > first ? "\n" : "") + lines[static_cast<std::size_t>(i)];
        label->text(window);
    }
    Transform* parent = thumb ? thumb->transform().parent() : nullptr;
    auto* track = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!track) return;
    // At least 1, so a text that fits the window does not divide by zero.
    const int range = std::max(1, lineCount() - visibleLines);
    const float travel = track->rect().height - thumb->sizeDelta().y;
    thumb->anchoredPosition({0.0f, -travel * static_cast<float>(first) / static_cast<float>(range)});
}
