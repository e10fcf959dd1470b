/*
 * Runs the settings panel: three switches for music, sound effects and vibration, plus close, exit
 * and replay buttons. The switch states are static and backed by stored preferences; ResetState
 * loads them, and each switch event updates the flag, the preference, the picture and the device
 * together. The panel blocks board touches while open and changes its size and buttons inside a
 * level. Its close button also resumes a countdown that was paused when the settings were opened.
 */
#include "screens/SettingUI.h"

#include "common/PrefKey.h"
#include "common/StaticResets.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/UITouchHandler.h"
#include "screens/GameUIController.h"
#include "screens/UIController.h"

bool SettingUI::isActiveBGM = true;
bool SettingUI::isActiveSoundEffect = true;
bool SettingUI::isActiveVibrate = true;

namespace {
constexpr float kFrameSlide = 0.5f;
// The two positions lie 100 units apart in y; the frame slides between them as it fades.
constexpr Vector2 kFrameShown{0.0f, 119.0f};
constexpr Vector2 kFrameHidden{0.0f, 219.0f};
}  // namespace

void SettingUI::ResetState() {
    // A player with nothing stored gets every switch on, since each default is nonzero.
    isActiveBGM = Prefs::GetInt(kMusicKey, 1) != 0;
    isActiveSoundEffect = TypedPrefs::GetFloat(PrefKey::Volume, 1.0f) != 0.0f;
    isActiveVibrate = TypedPrefs::GetInt(PrefKey::Vibration, 1) != 0;
    // The stored switches hold from the first frame: ResetAudio only turns volumes up.
    AudioPlayer::musicVolume(isActiveBGM ? 1.0f : 0.0f);
    AudioPlayer::soundVolume(isActiveSoundEffect ? 1.0f : 0.0f);
}

// The knob and its track share one action, so a tap on either flips the switch.
void SettingUI::BindSwitch(const std::string& image, const std::string& knob,
                           const std::function<void()>& toggle) {
    AddButtonListener(knob, toggle);
    AddButtonListener(image, toggle);
}

// A channel that is switched off is left untouched here, so its silence depends on ResetState or
// the switch event having set the volume to zero.
void SettingUI::ResetAudio() {
    if (isActiveBGM) AudioPlayer::musicVolume(1.0f);
    if (isActiveSoundEffect) AudioPlayer::soundVolume(1.0f);
    if (isActiveVibrate) MiniManage::vibrate(true, 0);
}

void SettingUI::Init() {
    UIBase<SettingUI>::Init();
    BindSwitch(BGMSliderImage, BGMSliderButton, [this] {
        IsActiveBGM(!isActiveBGM);
        MiniManage::ReportEvent("button", "MainPanel", "BGMButton", "0");
    });
    BindSwitch(SoundEffectSliderImage, SoundEffectSliderButton, [this] {
        IsAcitveSoundEffect(!isActiveSoundEffect);
        MiniManage::ReportEvent("button", "MainPanel", "SoundEffectButton", "0");
    });
    BindSwitch(VibrateSliderImage, VibrateSliderButton, [this] {
        IsActiveVibrate(!isActiveVibrate);
        MiniManage::ReportEvent("button", "MainPanel", "VibrateButton", "0");
    });
    AddButtonListener(closeSettingButton, [this] { StartCoroutine(CloseButtonEvent()); });
    AddButtonListener(exitGameButton, [] { GameController::ReturnMainInterface(true); });
    AddButtonListener(replayGameButton, [] {
        // Goes through the game canvas so the same refusals apply as for its own replay button.
        if (GameUIController* ui = UIController::GameUI()) ui->ReplayButton();
    });
    // Draws the loaded states directly: the switch events would also write preferences, play the
    // button sound and vibrate.
    ShowSwitch(BGMSliderImage, BGMSliderButton, isActiveBGM);
    ShowSwitch(SoundEffectSliderImage, SoundEffectSliderButton, isActiveSoundEffect);
    ShowSwitch(VibrateSliderImage, VibrateSliderButton, isActiveVibrate);
    IsShowPanel(false);
}

// The knob always moves, but a missing sprite leaves the previous picture on that part.
void SettingUI::ShowSwitch(const std::string& image, const std::string& knob, bool on) {
    SetRectPosition(knob, on ? kKnobOn : kKnobOff);
    if (auto sprite = on ? ActiveSliderButtonSprite : notActiveSliderButtonSprite) SetImageSprite(knob, sprite);
    if (auto sprite = on ? activeSliderImageSprite : notActiveSliderImageSprite) SetImageSprite(image, sprite);
}

void SettingUI::IsActiveBGMEvent(bool value) {
    isActiveBGM = value;
    Prefs::SetInt(kMusicKey, value ? 1 : 0);
    ShowSwitch(BGMSliderImage, BGMSliderButton, value);
    AudioPlayer::musicVolume(value ? 1.0f : 0.0f);
}

void SettingUI::IsActiveSoundEffectEvent(bool value) {
    isActiveSoundEffect = value;
    // Stored as a float, 1 or 0, because ResetState reads this key as a float and takes any
    // nonzero value as on.
    TypedPrefs::SetFloat(PrefKey::Volume, value ? 1.0f : 0.0f);
    ShowSwitch(SoundEffectSliderImage, SoundEffectSliderButton, value);
    // Set before the button sound is requested, so that sound already meets the new setting.
    AudioPlayer::soundVolume(value ? 1.0f : 0.0f);
    GameAudioController::PlayButtonAudio();
}

void SettingUI::IsActiveVibrateEvent(bool value) {
    isActiveVibrate = value;
    TypedPrefs::SetInt(PrefKey::Vibration, value ? 1 : 0);
    ShowSwitch(VibrateSliderImage, VibrateSliderButton, value);
    // Turning vibration on gives one buzz as confirmation; turning it off gives none.
    if (value) MiniManage::vibrate(true, 0);
    GameAudioController::PlayButtonAudio();
}

void SettingUI::ShowPanelEvent(bool value) {
    UIBase<SettingUI>::ShowPanelEvent(value);
    const bool inLevel = GameController::isGameStage;
    SetSelfActive(exitGameButton, value && inLevel);
    SetSelfActive(replayGameButton, value && inLevel);
    // Resizes only on opening, so the frame keeps its size while it fades out. A width of zero
    // means no size was given and keeps the current one.
    if (const Vector2 size = inLevel ? levelFrameSize : homeFrameSize; value && size.x > 0.0f)
        SetRectSize(settingPanel, size);
    DoFadeFrame(settingPanel, value ? kFrameShown : kFrameHidden, value, kFrameSlide);
    UITouchHandler::Enabled = !value;
    // Closed from elsewhere (a return home, a replay): a countdown paused here is the level's to restart.
    if (!value) pausedCountdown = false;
}

Routine SettingUI::CloseButtonEvent() {
    MiniManage::showBannerAd(false);
    DoFadeFrame(settingPanel, kFrameHidden, false, kFrameSlide);
    MiniManage::ReportEvent("button", "MainPanel", "CloseSettingButton", "0");
    // Copied before the wait because ShowPanelEvent(false) clears the mark, which would lose the
    // resume.
    const bool resume = pausedCountdown;
    // Lets the slide finish before the panel is closed.
    co_await WaitForSeconds{kFrameSlide};
    IsShowPanel(false);
    // The stage is checked after the wait, since the player may have left the level during that
    // half second.
    if (resume && GameController::isGameStage) GameController::IsActiveTimeCountDown(true);
}

namespace {
[[maybe_unused]] const bool registered = StaticResets::Add("SettingUI", &SettingUI::ResetState);
}  // namespace
