#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "layouts/MenuLayouts.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "screens/SettingUI.h"
#include "screens/SettingsPanel.h"
#include "screens/SettingsPanelUI.h"

namespace GameScreens {

namespace {

using namespace UiPalette;

// The strip's quick switches show the settings' state.
class SwitchIcon : public Behaviour {
public:
    bool (*isOn)() = nullptr;
    Icon on = Icon::SoundOn, off = Icon::SoundOff;

protected:
    void LateUpdate() override {
        auto* image = gameObject().GetComponent<Image>();
        if (image && isOn) image->sprite(Ui::IconSprite(isOn() ? on : off, 64));
    }
};

void QuickSwitch(Transform* parent, const char* name, float y, bool (*isOn)(), Icon on, Icon off,
                 void (*toggle)(SettingUI&)) {
    Button* button =
        Ui::AddButton(name, parent, {{0.5f, 1}, {0, y}, {78, 78}, {0.5f, 1}}, Ui::ButtonSprite(kGrey));
    Image* icon =
        Ui::AddImage("Icon", &button->transform(), {{0.5f, 0.5f}, {0, 3}, {54, 54}}, Ui::IconSprite(on, 64));
    icon->raycastTarget(false);
    auto* look = icon->gameObject().AddComponent<SwitchIcon>();
    look->isOn = isOn;
    look->on = on;
    look->off = off;
    button->onClick().Add([toggle] {
        if (SettingUI* settings = SettingUI::Instance()) toggle(*settings);
    });
}

}  // namespace

void SwitchKnob(const std::string& name, Transform* track) {
    Ui::AddButton(name, track, {{0, 0.5f}, {SettingUI::kKnobOn.x, 0}, {80, 80}, {0, 0.5f}},
                  Ui::PanelSprite(kWhite, kGreen, 40, 5));
}

void SwitchSprites(SettingUI& settings) {
    settings.ActiveSliderButtonSprite = Ui::PanelSprite(kWhite, kGreen, 40, 5);
    settings.notActiveSliderButtonSprite = Ui::PanelSprite(kWhite, kGrey, 40, 5);
    settings.activeSliderImageSprite = Ui::PanelSprite(kGreen, {0, 0, 0, 0}, 35, 0);
    settings.notActiveSliderImageSprite = Ui::PanelSprite(kGrey, {0, 0, 0, 0}, 35, 0);
}

// Left of the settings button, in the top rows the level leaves free: the strip button, and below it the
// strip with the music, sound and vibration switches. Inside a level the button is the way home.
void SettingsStrip(Transform* canvas) {
    GameObject* object = &Ui::Node("SettingsPanelUI", canvas, Ui::Place::Stretch())->gameObject();
    Transform* content = &Ui::Node("Content", &object->transform(), Ui::Place::Stretch())->transform();
    Transform* column = &Ui::Node("Strip", content, {{0.5f, 1}, {-87, -100}, {90, 420}, {0.5f, 1}})->transform();
    Transform* items = &Ui::Node("Items", column, Ui::Place::Stretch())->transform();
    Button* button = Ui::AddButton("SettingsStripButton", column, {{0.5f, 1}, {0, 0}, {78, 78}, {0.5f, 1}},
                                   Ui::ButtonSprite(kGreen));
    Image* icon = Ui::AddImage("Icon", &button->transform(), {{0.5f, 0.5f}, {0, 3}, {54, 54}},
                               Ui::IconSprite(Icon::SoundOn, 54));
    icon->raycastTarget(false);

    auto* strip = object->AddComponent<SettingsPanel>();
    strip->button = button;
    // The canvas clips nothing, so the background cannot slide out of view: it pops in with the switches
    // (the strip is laid out horizontally as far as its look goes, which leaves the background in place).
    Ui::AddImage("SettingoutImage_N", items, {{0.5f, 1}, {0, -40}, {90, 340}, {0.5f, 1}},
                 Ui::PanelSprite(kPill, {0, 0, 0, 0}, 40, 0))
        ->raycastTarget(false);
    QuickSwitch(items, "MusicSwitch", -100, &SettingUI::IsActiveBGM, Icon::MusicOn, Icon::MusicOff,
                [](SettingUI& s) { s.IsActiveBGM(!SettingUI::IsActiveBGM()); });
    QuickSwitch(items, "SoundSwitch", -190, &SettingUI::IsAcitveSoundEffect, Icon::SoundOn, Icon::SoundOff,
                [](SettingUI& s) { s.IsAcitveSoundEffect(!SettingUI::IsAcitveSoundEffect()); });
    QuickSwitch(items, "VibrateSwitch", -280, &SettingUI::IsActiveVibrate, Icon::VibrationOn, Icon::VibrationOff,
                [](SettingUI& s) { s.IsActiveVibrate(!SettingUI::IsActiveVibrate()); });
    for (int i = 0; i < items->childCount(); ++i) strip->items.push_back(items->GetChild(i));

    auto* look = object->AddComponent<SettingsPanelUI>();
    look->moveDirection = SettingsPanelUI::MoveDirection::horizontal;
    look->settingButton = icon;
    // The strip holds the sound switches, so its button shows a speaker on the home screen.
    look->settingSprite = Ui::IconSprite(Icon::SoundOn, 54);
    look->homeSprite = Ui::IconSprite(Icon::Home, 54);
}

}  // namespace GameScreens
