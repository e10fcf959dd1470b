#pragma once
// The tip shown at the start of main levels 1 to 3: the tip frame's labels slide in from the right one after
// another, the glow lights up after 2 s, and the frame hides 2 s later.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class RectTransform;

class TipUI : public UIBase<TipUI> {
public:
    static constexpr float kOffScreen = 1200.0f;
    static constexpr float kLabelGap = 0.2f;
    static constexpr float kLabelSlide = 0.3f;

    std::string tipText = "TipText_N";
    std::string tipImage = "TipImage_N";
    std::string tipFrame = "TipFrame_N";
    // The resting place of each label of the frame's "labels", in child order.
    std::vector<Vector2> iniTpos;

    // A routine the caller runs.
    Routine ShowTips();

protected:
    void Init() override;

private:
    std::vector<RectTransform*> Labels();
    void SetGlow(bool value);
};
