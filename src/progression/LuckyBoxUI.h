#pragma once
// The lucky box after a skipped level. Now: ShowPanel turns board input off, waits, shows the panel and
// turns input back on; hiding it. Later work completes the boxes, their rewards and videos, the layout over
// the lot, leaving to the next level and sharing.

#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class LuckyBoxUI : public UIBase<LuckyBoxUI> {
public:
    // A routine: run it on the panel (ShowPanelLater does).
    Routine ShowPanel(bool value, float delayTime);
    void ShowPanelLater(bool value, float delayTime);
};
