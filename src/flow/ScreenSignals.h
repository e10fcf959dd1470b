#pragma once
// What the game core tells the screens above it (home screen, loading, settings). The core raises these; the
// screens listen while they exist and keep the calls the core used to make by name (UIController::SetLevel,
// SettingUI::ResetAudio). A signal nobody listens to does nothing, so the core runs without screens in tests.

#include "engine/core/Event.h"

struct ScreenSignals {
    static inline Event<bool> replayButtonVisibility;
    static inline Event<bool> skipButtonVisibility;
    static inline Event<bool> mainUIBtn;
    // Level id and whether the label shows.
    static inline Event<int, bool> levelLabel;
    static inline Event<bool> settingButton;
    static inline Event<bool> settingButtonImage;
    // Whether the home screen's buttons answer: off while a level's objects are still being taken away.
    static inline Event<bool> menuButtonsUsable;
    // The opening zoom has begun: the loading panel leaves.
    static inline Event<> openingZoomStarted;
    // Return to the home screen: panels of the level (settings) close.
    static inline Event<> returnedHome;
    // A level starts or the menu shows: the sound switches are applied again.
    static inline Event<> audioSettingsApply;
};
