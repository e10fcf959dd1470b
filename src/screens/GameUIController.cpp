#include "screens/GameUIController.h"

#include "common/StaticResets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "flow/GameController.h"

bool GameUIController::isBtnUse = true;

namespace {
constexpr float kButtonScaleDuration = 0.5f;
}

void GameUIController::Start() {
    coinsId = GameController::coinsChanged.Add([this](int balance) { SetCoinsAmount(balance); });
    if (mainPlayButton) playId = mainPlayButton->onClick().Add([this] { mainPlayButtonEvent(); });
    SetCoinsAmount(GameController::CoinsCount());
}

void GameUIController::OnDestroy() {
    GameController::coinsChanged.Remove(coinsId);
    if (mainPlayButton) mainPlayButton->onClick().Remove(playId);
}

void GameUIController::mainPlayButtonEvent() {
    if (isBtnUse) GameController::StartGame_MainType();
}

void GameUIController::SetCoinsAmount(int amount) {
    if (coinsAmountText) coinsAmountText->text(std::to_string(amount));
}

void GameUIController::SetLevelText(int level, bool flag) {
    if (!levelText) return;
    levelText->gameObject().SetActive(flag);
    if (flag) levelText->text("第   " + std::to_string(level + 1) + "   关");
}

void GameUIController::SetButton(Button* button, bool value) {
    isActive = value;
    if (!button) return;
    button->enabled(value);
    Tween::Scale(button->transform(), value ? 1.0f : 0.0f, kButtonScaleDuration);
}

void GameUIController::setMainUIBtn(bool value) {
    SetButton(shopButton, value);
    SetButton(rankButton, value);
    SetButton(mainPlayButton, value);
    SetButton(challengeButton, value);
    SetSettingButtonImage(value);
}

void GameUIController::SetSettingButtonImage(bool value) { settingButtonMainImage = value; }

void GameUIController::SetSettingButton(bool value) {
    if (settingButton) settingButton->enabled(value);
}

namespace {
[[maybe_unused]] const bool registered = StaticResets::Add("GameUIController", &GameUIController::ResetState);
}  // namespace
