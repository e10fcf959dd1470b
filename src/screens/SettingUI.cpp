#include "screens/SettingUI.h"

#include "common/StaticResets.h"
#include "engine/audio/AudioPlayer.h"
#include "platform/MiniManage.h"
#include "puzzle/UITouchHandler.h"

bool SettingUI::isActiveBGM = true;
bool SettingUI::isActiveSoundEffect = true;
bool SettingUI::isActiveVibrate = true;

void SettingUI::ResetState() {
    isActiveBGM = true;
    isActiveSoundEffect = true;
    isActiveVibrate = true;
}

void SettingUI::ResetAudio() {
    if (isActiveBGM) AudioPlayer::musicVolume(1.0f);
    if (isActiveSoundEffect) AudioPlayer::soundVolume(1.0f);
    if (isActiveVibrate) MiniManage::vibrate(true, 0);
}

void SettingUI::Init() {
    UIBase<SettingUI>::Init();
    IsShowPanel(false);
}

void SettingUI::ShowPanelEvent(bool value) {
    UIBase<SettingUI>::ShowPanelEvent(value);
    UITouchHandler::Enabled = !value;
}

namespace {
[[maybe_unused]] const bool registered = StaticResets::Add("SettingUI", &SettingUI::ResetState);
}  // namespace
