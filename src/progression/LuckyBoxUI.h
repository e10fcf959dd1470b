#pragma once
// The lucky box after a skipped level. Now: ShowPanel turns board input off, waits, shows the panel and
// turns input back on; the leave button goes on to the next level; closed at creation. Later work completes
// the boxes, their rewards and videos, the layout over the lot, the interstitial and sharing.

#include <string>

#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class LuckyBoxUI : public UIBase<LuckyBoxUI> {
public:
    std::string ForgetBoxButton = "ForgetBoxButton_N";

    // A routine: run it on the panel (ShowPanelLater does).
    Routine ShowPanel(bool value, float delayTime);
    void ShowPanelLater(bool value, float delayTime);
    void ForgetBoxButtonEvent();

protected:
    void Init() override;
};
