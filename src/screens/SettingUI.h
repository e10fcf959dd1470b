#pragma once
// The settings panel: music, sound and vibration switches, close, and inside a level exit to the home screen
// and replay. Showing it takes board input away; opening it from a level pauses a running countdown
// (`pausedCountdown`), which closing resumes 0.5 s later, once the frame has slid out.
//
// The switches persist across restarts: music under "MusicSwitch", sound as the typed store's `Volume` and
// vibration as its `Vibration` switch, which the game's sound and vibration cues read.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class Sprite;

class SettingUI : public UIBase<SettingUI> {
public:
    static constexpr const char* kMusicKey = "MusicSwitch";
    static constexpr Vector2 kKnobOn{128.0f, 0.0f};
    static constexpr Vector2 kKnobOff{-8.0f, 0.0f};

    static bool isActiveBGM;
    static bool isActiveSoundEffect;
    static bool isActiveVibrate;

    std::string settingPanel = "SettingPanel_N";
    std::string BGMSliderImage = "BGMSliderImage_N";
    std::string BGMSliderButton = "BGMSliderButton_N";
    std::string SoundEffectSliderImage = "SoundEffectSliderImage_N";
    std::string SoundEffectSliderButton = "SoundEffectSliderButton_N";
    std::string VibrateSliderImage = "VibrateSliderImage_N";
    std::string VibrateSliderButton = "VibrateSliderButton_N";
    std::string closeSettingButton = "CloseSettingButton_N";
    std::string exitGameButton = "ExitGameButton_N";
    std::string replayGameButton = "ReplayGameButton_N";

    std::shared_ptr<Sprite> ActiveSliderButtonSprite;
    std::shared_ptr<Sprite> notActiveSliderButtonSprite;
    std::shared_ptr<Sprite> activeSliderImageSprite;
    std::shared_ptr<Sprite> notActiveSliderImageSprite;

    // The frame's size on the home screen and inside a level (where it holds the exit and replay buttons too);
    // zero leaves the frame as the scene built it.
    Vector2 homeFrameSize{0.0f};
    Vector2 levelFrameSize{0.0f};

    // The countdown this panel paused when it opened in a level.
    bool pausedCountdown = false;

    static bool IsActiveBGM() { return isActiveBGM; }
    void IsActiveBGM(bool value) { IsActiveBGMEvent(value); }
    static bool IsAcitveSoundEffect() { return isActiveSoundEffect; }
    void IsAcitveSoundEffect(bool value) { IsActiveSoundEffectEvent(value); }
    static bool IsActiveVibrate() { return isActiveVibrate; }
    void IsActiveVibrate(bool value) { IsActiveVibrateEvent(value); }
    void IsActiveBGMEvent(bool value);
    void IsActiveSoundEffectEvent(bool value);
    void IsActiveVibrateEvent(bool value);

    void ShowPanelEvent(bool value) override;
    Routine CloseButtonEvent();

    static void ResetAudio();
    // The stored switches (on when never stored).
    static void ResetState();

protected:
    void Init() override;

private:
    void ShowSwitch(const std::string& image, const std::string& knob, bool on);
    // A switch answers a tap anywhere on it: on its knob and on its track.
    void BindSwitch(const std::string& image, const std::string& knob, const std::function<void()>& toggle);
};
