/*
 * Runs the choice between going home without stamina and earning it with a video. Init wires both
 * buttons and leaves the panel closed; the video's reward comes back through RestoreMaxStrength,
 * which refills, closes and starts the level. heldChallenge is dropped on every ShowPanelEvent, so
 * HoldChallengeStart has to follow the opening.
 */
#include "progression/LackOfStrengthUI.h"

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "progression/StrengthUI.h"

void LackOfStrengthUI::Init() {
    UIBase<LackOfStrengthUI>::Init();
    AddButtonListener(ForgetStrengthButton_N, [this] { ForgetStrengthButtonEvent(); });
    AddButtonListener(GetStrengthByADButton_N, [this] { GetStrengthByADButtonEvent(); });
    IsShowPanel(false);
}

void LackOfStrengthUI::ShowPanelEvent(bool value) {
    heldChallenge.reset();
    UIBase<LackOfStrengthUI>::ShowPanelEvent(value);
    if (value) DOScaleFrame(GetStrengthByADButton_N, 1.0f, 1.2f, 1.0f);
}

void LackOfStrengthUI::ForgetStrengthButtonEvent() {
    Log::Info("不领取体力");
    IsShowPanel(false);
    GameController::ReturnMainInterface(false);
    MiniManage::ReportEvent("button", "GamePanel", "DoNotGetEnergyButton", "0");
}

void LackOfStrengthUI::GetStrengthByADButtonEvent() {
    Log::Info("看广告领取体力-------------体力回满");
    // The answer may come after the panel is gone, so the handler holds only a weak reference.
    WeakRef<LackOfStrengthUI> self(this);
    ADManager::WatchAD(
        [self] {
            if (self) self->RestoreMaxStrength();
        },
        [] { GameController::ReturnMainInterface(true); }, "GamePanel", "RestoreMaxEnergyVideo_Start", "1");
    MiniManage::ReportEvent("button", "GamePanel", "GetMaxEnergyButton", "0");
}

void LackOfStrengthUI::RestoreMaxStrength() {
    if (!isShowPanel) return;
    // Copied before the panel closes, because ShowPanelEvent clears heldChallenge.
    const std::optional<int> challenge = heldChallenge;
    if (StrengthUI* stamina = StrengthUI::Instance()) stamina->RestoreMaxStrength();
    IsShowPanel(false);
    if (challenge) {
        GameController::levelType = LevelType::challenge;
        GameController::CurrentLevelId(*challenge);
    }
    // NextLevelNew is called from one id below the wanted level: a held challenge 7 is set as 7,
    // then 6.
    GameController::CurrentLevelId(GameController::CurrentLevelId() - 1);
    GameController::NextLevelNew();
    MiniManage::ReportEvent("video", "GamePanel", "RestoreMaxEnergyVideo_Success", "2");
}
