#pragma once
// Layouts of the screens around the play field that the game screens' assembly (GameScreens) adds: the home
// screen's skip button, developer panel and black fade, the settings switches' knobs and sprites, the
// settings strip, the skin shop and the toasts. Each builds its widgets under the given parent with the names
// its panel looks them up by.

#include <string>

class GameUIController;
class SettingUI;
class Transform;
class UIController;

namespace GameScreens {

void HomeExtras(GameUIController& ui, Transform* home);
void BlackFade(UIController& controller);
// A switch's knob inside its track (the knob's anchored x is 128 when on and -8 when off).
void SwitchKnob(const std::string& name, Transform* track);
void SwitchSprites(SettingUI& settings);
void SettingsStrip(Transform* canvas);
void SkinShop(Transform* canvas);
void Toasts();

}  // namespace GameScreens
