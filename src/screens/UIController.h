#pragma once
// The game scene's UI root: reaches the home-screen canvas and forwards the level label and buttons to it, as
// it hears the game core's screen signals, and fades the screen in from black when the scene starts. The
// replay and skip visibility requests leave the buttons where they are and set whether they answer (dimmed
// while they do not): a level's skip button answers from the first move until the level ends, and a replay's
// switching off ends when the replayed level is ready.

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "screens/GameUIController.h"

class Canvas;
class Image;

class UIController : public Behaviour {
public:
    static WeakRef<UIController> instance;
    WeakRef<GameUIController> gameUI;
    // The black veil over everything; its canvas is enabled while it fades.
    Image* blackFadePanel = nullptr;
    Canvas* blackFadeCanvas = nullptr;

    // The home-screen canvas, or null (logged) without one.
    static GameUIController* GameUI();
    static void SetLevel(int level, bool flag);
    static void SetReplayButtonVisibility(bool value);
    static void SetSkipButtonVisibility(bool value);
    static void SetShopButton(bool value);
    void BlackFadeOut();
    static void setMainUIBtn(bool value);
    static void SetSettingButton(bool value);
    static void SetSettingButtonImage(bool value);

protected:
    // Listens to the game core's screen signals while it exists.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToScreenSignals();
    std::vector<std::function<void()>> stopListening;
};
