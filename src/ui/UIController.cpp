/*
 * Gives the game one static way to reach the home-screen interface. The setters fetch the
 * GameUIController through GameUI and pass the call on; when there is none, GameUI logs a warning
 * and the call has no effect.
 */
#include "ui/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

UIController* UIController::instance = nullptr;

void UIController::Awake() {
    instance = this;
    if (!gameUI) gameUI = gameObject().GetComponentInChildren<GameUIController>(true);
}

void UIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameUIController* UIController::GameUI() {
    // Searches again if Awake found nothing or the object found has since gone, so a canvas that
    // appears later is still picked up.
    if (instance && !instance->gameUI)
        instance->gameUI = instance->gameObject().GetComponentInChildren<GameUIController>(true);
    if (instance && instance->gameUI) return instance->gameUI.get();
    Log::Warning("UIController: no home-screen canvas");
    return nullptr;
}

void UIController::SetLevel(int level, bool flag) {
    if (GameUIController* ui = GameUI()) ui->SetLevelText(level, flag);
}

void UIController::setMainUIBtn(bool value) {
    if (GameUIController* ui = GameUI()) ui->setMainUIBtn(value);
}

void UIController::SetSettingButton(bool value) {
    if (GameUIController* ui = GameUI()) ui->SetSettingButton(value);
}

void UIController::SetSettingButtonImage(bool value) {
    if (GameUIController* ui = GameUI()) ui->SetSettingButtonImage(value);
}
