#pragma once
// The game scene's UI root: reaches the home-screen canvas and forwards the level label and buttons to it.
// The replay and skip visibility requests have no effect: the home screen leaves those buttons be. Now: the
// forwarding. Later work completes the black fade at start and the safe-area offset.

#include <functional>
#include <vector>

#include "screens/GameUIController.h"

class UIController : public Behaviour {
public:
    static UIController* instance;
    WeakRef<GameUIController> gameUI;

    // The home-screen canvas, or null (logged) without one.
    static GameUIController* GameUI();
    static void SetLevel(int level, bool flag);
    static void SetReplayButtonVisibility(bool) {}
    static void SetSkipButtonVisibility(bool) {}
    static void setMainUIBtn(bool value);
    static void SetSettingButton(bool value);
    static void SetSettingButtonImage(bool value);

protected:
    // Listens to the game core's screen signals while it exists.
    void Awake() override;
    void OnDestroy() override;

private:
    void ListenToScreenSignals();
    std::vector<std::function<void()>> stopListening;
};
