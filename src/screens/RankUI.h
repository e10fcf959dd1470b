#pragma once
// The rank panel opened from the home screen. With no leaderboard behind the rank hook it shows only its
// frame, the note that there is nothing to rank yet, and its close button.

#include <string>

#include "ui/UIBase.h"

class RankUI : public UIBase<RankUI> {
public:
    std::string CloseButton = "RankCloseButton_N";

    void ShowPanelEvent(bool value) override;
    void ShowRank();

protected:
    void Init() override;
};
