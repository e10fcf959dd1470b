#pragma once
// The settings panel with its music, sound and vibration switches. Now: the three switches (on for the run),
// ResetAudio, which applies those that are on to the audio player, and the panel's show and hide, which
// takes board input away while it shows (closed at creation, so board input starts on). Later work
// completes the switch buttons, the close, exit and replay buttons, the frame's slide and the in-level pause.

#include "ui/UIBase.h"

class SettingUI : public UIBase<SettingUI> {
public:
    static bool isActiveBGM;
    static bool isActiveSoundEffect;
    static bool isActiveVibrate;

    void ShowPanelEvent(bool value) override;

    static void ResetAudio();
    static void ResetState();

protected:
    void Init() override;
};
