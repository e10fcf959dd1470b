#pragma once
// The settings panel with its music, sound and vibration switches. Now: the three switches (on for the run)
// and ResetAudio, which applies those that are on to the audio player. Later work completes the panel, its
// buttons, the stored switches and the in-level pause.

#include "ui/UIBase.h"

class SettingUI : public UIBase<SettingUI> {
public:
    static bool isActiveBGM;
    static bool isActiveSoundEffect;
    static bool isActiveVibrate;

    static void ResetAudio();
    static void ResetState();
};
