#pragma once
// The tip shown at the start of main levels 1 to 3: ShowTips shows the tip frame for 4 s.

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
