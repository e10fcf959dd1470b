#pragma once
// The tip shown at the start of main levels 1 to 3. Now: ShowTips shows the tip frame for 4 s. Later work
// completes the labels sliding in one after another and the glow.

#include <string>

#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class TipUI : public UIBase<TipUI> {
public:
    std::string tipFrame = "TipFrame_N";

    // A routine the caller runs.
    Routine ShowTips();

protected:
    void Init() override;
};
