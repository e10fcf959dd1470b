#pragma once
// The game scene's UI root: reaches the home-screen canvas and forwards the level label and buttons to it.
// It listens to the game core's screen signals and passes each on to the home-screen canvas. The replay and
// skip visibility requests have no effect: the home screen leaves those buttons be.

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "screens/GameUIController.h"

class UIController : public Behaviour {
public:
    static WeakRef<UIController> instance;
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
