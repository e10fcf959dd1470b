/*
 * Keeps the strip's look in step with its state: a tap in SettingsPanel starts SetBGImage on this
 * object, and UIController calls StartStageEvent to swap the button's picture.
 */
#include "screens/SettingsPanelUI.h"

#include "engine/canvas/Image.h"

namespace {
constexpr float kCloseWait = 0.35f;
constexpr float kSlide = 0.5f;
}  // namespace

void SettingsPanelUI::Init() {
    UIBase<SettingsPanelUI>::Init();
    IsShowPanel(true);
}

Routine SettingsPanelUI::SetBGImage(bool value) {
    co_await WaitForSeconds{value ? 0.0f : kCloseWait};
    if (moveDirection == MoveDirection::vertical)
        MoveRectTransformAnchoredPosition(settingoutImage, value ? kOpenPosition : kClosedPosition, kSlide);
}

void SettingsPanelUI::StartStageEvent(bool value) {
    isStartStage = value;
    const std::shared_ptr<Sprite>& sprite = value ? settingSprite : homeSprite;
    // An unassigned sprite leaves the button's present picture.
    if (settingButton && sprite) settingButton->sprite(sprite);
}
