#include "progression/LuckyBoxUI.h"

#include "puzzle/UITouchHandler.h"

Routine LuckyBoxUI::ShowPanel(bool value, float delayTime) {
    UITouchHandler::Enabled = false;
    co_await WaitForSeconds{delayTime};
    IsShowPanel(value);
    UITouchHandler::Enabled = true;
}

void LuckyBoxUI::ShowPanelLater(bool value, float delayTime) { StartCoroutine(ShowPanel(value, delayTime)); }
