#include "progression/LuckyBoxUI.h"

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "puzzle/UITouchHandler.h"

void LuckyBoxUI::Init() {
    UIBase<LuckyBoxUI>::Init();
    AddButtonListener(ForgetBoxButton, [this] { ForgetBoxButtonEvent(); });
    IsShowPanel(false);
}

Routine LuckyBoxUI::ShowPanel(bool value, float delayTime) {
    UITouchHandler::Enabled = false;
    co_await WaitForSeconds{delayTime};
    IsShowPanel(value);
    UITouchHandler::Enabled = true;
}

void LuckyBoxUI::ShowPanelLater(bool value, float delayTime) { StartCoroutine(ShowPanel(value, delayTime)); }

void LuckyBoxUI::ForgetBoxButtonEvent() {
    Log::Info("不领取宝箱");
    IsShowPanel(false);
    MiniManage::ReportEvent("button", "GamePanel", "DoNotOpenBoxButton", "0");
    GameController::NextLevelNew();
}
