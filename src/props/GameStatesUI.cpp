#include "props/GameStatesUI.h"

#include "flow/GameController.h"
#include "level/Level.h"
#include "progression/DataManager.h"
#include "progression/StrengthUI.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "ui/UISubManager.h"

namespace {
constexpr int kStepsProp = 0;
constexpr int kTimeProp = 2;
constexpr int kShortenProp = 3;
constexpr int kHyalineProp = 4;
const Color kUsable{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSpent{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void GameStatesUI::Init() {
    UIBase<GameStatesUI>::Init();
    IsShowPanel(false);
    // Adding steps and time has no button: those offers open when steps or time run out.
    SetSelfActive(PropGroupName(kStepsProp), false);
    SetSelfActive(PropGroupName(kTimeProp), false);
}

void GameStatesUI::ChangeStepRemain(int stepCount) { SetText(CurStepRemainText, std::to_string(stepCount)); }

void GameStatesUI::ChangeCurTimeCountDown(int time) {
    SetText(CurTimeCountDownText, StrengthUI::CheckTimeToString(time));
}

void GameStatesUI::IsShowAddStepEvent(bool value) {
    if (value) PropFrameFresh();
    GameController::IsActiveTimeCountDown(!value);
    isShowAddStep = value;
    UITouchHandler::Enabled = !value;
    if (value) ResetPropButton(kStepsProp, false);
}

void GameStatesUI::IsShowAddTimeCountDownEvent(bool value) {
    if (value) PropFrameFresh();
    GameController::IsActiveTimeCountDown(!value);
    isShowAddTimeCountDown = value;
    UITouchHandler::Enabled = !value;
}

void GameStatesUI::IsShowPropButtonEvent(bool value) {
    isShowPropButton = value;
    SetPropButtonEnable(value);
}

void GameStatesUI::PropFrameFresh() { ResetProp_4Button(); }

void GameStatesUI::SetPropButtonLook(int index, bool usable) {
    UISubManager* group = GetUISubManager(PropGroupName(index));
    if (!group) return;
    group->SetImageColor("PropButton_N", usable ? kUsable : kSpent);
    group->SetButtonActive("PropButton_N", usable);
}

void GameStatesUI::ResetPropButton(int index, bool isActive) {
    const bool usable = DataManager::CheckPropDataHaveUseTimes(index);
    SetPropButtonLook(index, usable);
    if (UISubManager* group = GetUISubManager(PropGroupName(index))) {
        group->SetImageColor("AddIcon_N", usable ? kUsable : kSpent);
        group->SetSelfActive("AddIcon_N", usable && !isActive);
    }
    ResetProp_4Button();
    RestProp_5Btn(true);
}

void GameStatesUI::ResetPropButtonClickCount() {
    for (int i = 0; i < static_cast<int>(DataManager::PropInfors.size()); ++i)
        ResetPropButton(i, DataManager::CheckPropDataCanUse(i));
}

void GameStatesUI::ResetProp_4Button() {
    if (GameController::IsReduceCar < 0) GameController::IsReduceCar = 0;
    SetPropButtonLook(kShortenProp, DataManager::CheckPropDataHaveUseTimes(kShortenProp) &&
                                        LevelObjectsSpawner::CheckExsitLongCar() &&
                                        GameController::IsReduceCar == 0);
}

void GameStatesUI::RestProp_5Btn(bool isExsit) {
    if (GameController::IsHyaline < 0) GameController::IsHyaline = 0;
    SetPropButtonLook(kHyalineProp, DataManager::CheckPropDataHaveUseTimes(kHyalineProp) &&
                                        (isExsit || LevelObjectsSpawner::MovablesCount() > 1) &&
                                        GameController::IsHyaline == 0);
}

void GameStatesUI::SetPropButtonEnable(bool isActive) {
    for (int i = 0; i < Level::kPropCount; ++i)
        if (UISubManager* group = GetUISubManager(PropGroupName(i)))
            group->SetButtonActive("PropButton_N", isActive);
    ResetProp_4Button();
}
