/*
 * Hides the panel at start and calls the rank hook after the base handles a show.
 */
#include "screens/RankUI.h"

void RankUI::Init() {
    UIBase<RankUI>::Init();
    AddButtonListener(CloseButton, [this] { IsShowPanel(false); });
    IsShowPanel(false);
}

void RankUI::ShowPanelEvent(bool value) {
    UIBase<RankUI>::ShowPanelEvent(value);
    if (value) ShowRank();
}

void RankUI::ShowRank() {}
