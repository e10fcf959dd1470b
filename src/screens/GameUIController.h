#pragma once
// The home-screen canvas: play, challenge, shop, rank and settings buttons, the level label and the coin
// label. Now: the button switch `isBtnUse`, the play button, the main-menu buttons' enabled state, the
// settings button's state, the level text and the coin label. Later work completes the button animations,
// the shop, rank and challenge screens, the replay and skip buttons' video flow and the developer panel.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Button;
class Text;

class GameUIController : public Behaviour {
public:
    // The play and challenge buttons answer only while this is true.
    static bool isBtnUse;

    bool isActive = true;
    Button* mainPlayButton = nullptr;
    Button* challengeButton = nullptr;
    Button* shopButton = nullptr;
    Button* rankButton = nullptr;
    Button* settingButton = nullptr;
    Text* levelText = nullptr;
    Text* coinsAmountText = nullptr;

    // True while the settings button shows its main-menu look, false for the in-level look.
    bool settingButtonMainImage = true;

    void mainPlayButtonEvent();
    void SetCoinsAmount(int amount);
    // "第   n   关" shown when flag is true; hidden otherwise.
    void SetLevelText(int level, bool flag);
    void SetButton(Button* button, bool value);
    void setMainUIBtn(bool value);
    void SetSettingButtonImage(bool value);
    void SetSettingButton(bool value);

    static void ResetState() { isBtnUse = true; }

protected:
    // Wired before the first frame, so a factory may set the fields after adding the component.
    void Start() override;
    void OnDestroy() override;

private:
    Event<int>::Id coinsId = 0;
    Event<>::Id playId = 0;
};
