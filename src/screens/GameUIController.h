#pragma once
// The home-screen canvas: play, challenge, shop, rank and settings buttons, the level and coin labels, the
// skip button of a level and the developer panel. The menu buttons scale away inside a level and back on the
// home screen; the settings button swaps its look between the two.
//
// The challenge and rank buttons open their panels; in a scene built without one, a toast says the mode is not
// open yet.
// The developer panel (first, next and previous level) shows only when `developerMode` is on
// (`lotescape --dev`); players never see it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

class GameUIController : public Behaviour {
public:
    // The play and challenge buttons answer only while this is true.
    static bool isBtnUse;
    // Shows the developer panel; set before the scene is built and kept across scene loads.
    static bool developerMode;

    bool isActive = true;
    Button* replayButton = nullptr;
    Button* skipButton = nullptr;
    Button* shopButton = nullptr;
    Button* rankButton = nullptr;
    Button* settingButton = nullptr;
    Button* mainPlayButton = nullptr;
    Button* challengeButton = nullptr;
    Text* levelText = nullptr;
    Text* coinsAmountText = nullptr;
    GameObject* devPanel = nullptr;
    Button* firstLevelButton = nullptr;
    Button* nextLevelButton = nullptr;
    Button* previousLevelButton = nullptr;
    Button* hideDevButton = nullptr;
    // The settings button's picture and its two looks.
    Image* settingButtonImage = nullptr;
    std::shared_ptr<Sprite> settingMainSprite;
    std::shared_ptr<Sprite> settingGameSprite;

    void mainPlayButtonEvent();
    void challengeButtonEvent();
    // Refused (after its report) while a car drives inside the lot or every car is on its way out.
    void ReplayButton();
    void SkipButton();
    void SkipButtonSuccess();
    void ShopButton();
    void RankButtonEvent();
    void SettingButtonEvent();
    void SetCoinsAmount(int amount);
    // "第   n   关" shown when flag is true; hidden otherwise.
    void SetLevelText(int level, bool flag);
    void SetButton(Button* button, bool value);
    void setMainUIBtn(bool value);
    void SetSettingButtonImage(bool value);
    void SetSettingButton(bool value);
    void FirstLevelButton();
    void NextLevelButton();
    void PreviousLevel();
    void HideButton();

    static void ResetState() { isBtnUse = true; }

protected:
    // Wired before the first frame, so a factory may set the fields after adding the component.
    void Start() override;
    void OnDestroy() override;

private:
    void Bind(Button* button, void (GameUIController::*handler)());
    Event<int>::Id coinsId = 0;
    std::vector<std::pair<Button*, Event<>::Id>> bindings;
};
