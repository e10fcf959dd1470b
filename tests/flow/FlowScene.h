/*
 * Builds a playable flow scene in one constructor and hands tests raw pointers to its controllers
 * and panels. MakeDatabase supplies levels that differ by index, AddPanel builds the object tree
 * for a panel, and Click, Shown and TextOf reach a panel's widgets by name. Controllers and panels
 * are created first and the game controller last, then one frame runs. After that a test acts
 * through GameController's static functions and moves time on with the scene's runner.
 */
#pragma once
// A small hand-built game scene for the flow's tests: the timer service, the widget registry, the level
// lifecycle, the game controller over a database of four empty main levels and five empty challenge levels,
// and the panels the flow drives. Levels hold no cars, so the flow runs without pools or car templates.

#include <initializer_list>
#include <memory>
#include <string>

#include "common/TimerManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "level/Level.h"
#include "level/LevelDatabase.h"
#include "progression/LackOfStrengthUI.h"
#include "progression/LoseGameUI.h"
#include "progression/LuckyBoxUI.h"
#include "progression/StrengthUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "ui/UIManager.h"

namespace flowtest {

// Sizes vary with the index so that levels can be told apart: main level 2 is 8 x 12, and
// challenge level 2 is 10 x 12 with its camera at x = 5.
inline std::shared_ptr<LevelDatabase> MakeDatabase(int mainLevels = 4, int challengeLevels = 5) {
    auto database = std::make_shared<LevelDatabase>();
    for (int i = 0; i < mainLevels; ++i) database->LevelTap.push_back({{Level(Vector2(6.0f + i, 12.0f))}});
    for (int i = 0; i < challengeLevels; ++i) {
        Level level(Vector2(10.0f, 10.0f + i));
        level.camarePos = Vector3(3.0f + i, 90.0f, -40.0f);
        level.camareAngle = Vector3(60.0f, 0.0f, 0.0f);
        database->ChallengeLevelTap.push_back({{level}});
    }
    database->cameraFOVs = {45, 50, 55, 60};
    return database;
}

// A panel object with its content child, as the panel base expects, and text widgets under the content.
template <typename T>
T* AddPanel(const std::string& name, std::initializer_list<const char*> texts = {},
            std::initializer_list<const char*> buttons = {}) {
    // The widgets are found by name later, so the strings passed in must match the names the panel
    // and the tests ask for.
    GameObject* object = GameObject::Create(name);
    GameObject* content = GameObject::Create("Content", &object->transform());
    for (const char* text : texts) GameObject::Create(text, &content->transform())->AddComponent<Text>();
    for (const char* button : buttons) {
        GameObject* widget = GameObject::Create(button, &content->transform());
        widget->AddComponent<Image>();
        widget->AddComponent<Button>();
    }
    // The panel component goes on last, so whatever it does when added already finds Content and
    // the widgets below it.
    return object->AddComponent<T>();
}

// Clicks a panel's button widget.
template <typename T>
void Click(T& panel, const std::string& widget) {
    // A missing widget or Button makes this a no-op, so the caller has to assert the effect of the
    // click.
    if (GameObject* object = panel.GetWidgetObject(widget))
        if (Button* button = object->GetComponent<Button>()) button->OnSubmit();
}

// True for a widget that exists and is active; a name that is not found counts as not shown.
template <typename T>
bool Shown(T& panel, const std::string& widget) {
    GameObject* object = panel.GetWidgetObject(widget);
    return object && object->activeSelf();
}

// The text of a panel's widget, or "(none)".
template <typename T>
std::string TextOf(T& panel, const std::string& widget) {
    return panel.GetText(widget).value_or("(none)");
}

// Start-up is finished once the constructor returns, so a test that needs stored preferences or
// special level limits must set them before building the scene.
struct FlowScene {
    explicit FlowScene(std::shared_ptr<LevelDatabase> db = MakeDatabase()) : database(std::move(db)) {
        GameObject::Create("TimerManager")->AddComponent<TimerManager>();
        GameObject::Create("UIManager")->AddComponent<UIManager>();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->gameObject().AddComponent<LevelObjectsSpawner>();
        hud = AddPanel<GameStatesUI>("GameStatesUI", {"CurStepRemainText_N", "CurTimeCountDownText_N"});
        stamina = AddPanel<StrengthUI>("StrengthUI", {"StrengthText_N", "RestoreStrengthTimeText_N", "coinText_N"},
                                       {"RestoreStrengthByWatchADButton_N"});
        lack = AddPanel<LackOfStrengthUI>("LackOfStrengthUI", {},
                                          {"ForgetStrengthButton_N", "GetStrengthByADButton_N"});
        win = AddPanel<WinGameUI>("WinGameUI",
                                  {"GetCoinAmountText_N", "TimeCountDownText_N", "StepRemainText_N", "BestText_N"},
                                  {"ReturnHomeButton_N", "NextLvButton_N", "GetMulCoinButton_N"});
        lose = AddPanel<LoseGameUI>("LoseGameUI", {"GetCoinAmountText_N"},
                                    {"ReturnHomeButton_N", "AgainButton_N", "GetMulCoinButton_N"});
        luckyBox = AddPanel<LuckyBoxUI>("LuckyBoxUI");
        GameObject* object = GameObject::Create("GameController");
        // The object stays inactive while the component is added and given its database, so that
        // activation already finds levelDatabase set.
        object->SetActive(false);
        game = object->AddComponent<GameController>();
        game->levelDatabase = database;
        object->SetActive(true);
        runner.AdvanceFrames(1);  // start-up runs before the first frame's updates
    }

    // Returns a reference into the database, not a copy, so tests can compare its address with
    // LevelController::CurrentLevel. Index 0 is the single variant MakeDatabase puts in each
    // group.
    const Level& Main(int id) const { return database->LevelTap[static_cast<std::size_t>(id)].levels[0]; }
    const Level& Challenge(int id) const {
        return database->ChallengeLevelTap[static_cast<std::size_t>(id)].levels[0];
    }

    // Only starts the win coroutine, with the level controller as its host; the caller must
    // advance the runner for it to finish.
    void RunWinRoutine() { level->StartCoroutine(GameController::FinishLevel()); }

    // Declared first, so it is constructed before the body creates objects and is destroyed after
    // the other members.
    HeadlessRunner runner;
    std::shared_ptr<LevelDatabase> database;
    LevelController* level = nullptr;
    GameStatesUI* hud = nullptr;
    StrengthUI* stamina = nullptr;
    LackOfStrengthUI* lack = nullptr;
    WinGameUI* win = nullptr;
    LoseGameUI* lose = nullptr;
    LuckyBoxUI* luckyBox = nullptr;
    GameController* game = nullptr;
};

}  // namespace flowtest
