#pragma once
// Stacks children from the top down with spacing between them. Each child keeps its own height; its width is
// the padded width when childControlWidth is on, otherwise its own, aligned by childAlignment. The stack as a
// whole is aligned vertically by childAlignment too.

#include "engine/canvas/LayoutGroup.h"

class VerticalLayoutGroup final : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void spacing(float value) { Set(spacing_, value); }
    bool childControlWidth() const { return childControlWidth_; }
    void childControlWidth(bool value) { Set(childControlWidth_, value); }

    void ApplyLayout() override;

private:
    float spacing_ = 0.0f;
    bool childControlWidth_ = false;
};
