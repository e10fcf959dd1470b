/*
 * Adds a skip button and a column of four developer buttons to a home panel, and builds a separate
 * root canvas holding a black overlay. The new widgets and sprites are stored straight into fields
 * of the two controllers passed in, so both must exist before these calls. No click handlers are
 * attached here.
 */
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "layouts/MenuLayouts.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "screens/GameUIController.h"
#include "screens/UIController.h"

namespace GameScreens {

namespace {
using namespace UiPalette;
const Color kPurple{0.55f, 0.4f, 0.85f, 1.0f};
// Above kPanelSortingOrder (10), so the fade draws over the panels.
constexpr int kFadeSortingOrder = 100;
}  // namespace

void HomeExtras(GameUIController& ui, Transform* home) {
    // Inside a level the skip button sits right of the settings button, in the top rows the level leaves free.
    ui.skipButton = Ui::AddButton("SkipButton_N", home, {{0.5f, 1}, {87, -100}, {78, 78}, {0.5f, 1}},
                                  Ui::ButtonSprite(kOrange));
    // The icon ignores raycasts, so a tap on it reaches the button beneath.
    Ui::AddImage("Video", &ui.skipButton->transform(), {{0.5f, 0.5f}, {0, 10}, {44, 44}},
                 Ui::IconSprite(Icon::Video, 64))
        ->raycastTarget(false);
    Ui::AddText("Caption", &ui.skipButton->transform(), {{0.5f, 0}, {0, 14}, {78, 28}}, "跳过", 22, Color(1.0f));
    ui.skipButton->gameObject().SetActive(false);
    ui.settingMainSprite = Ui::IconSprite(Icon::Settings, 54);
    ui.settingGameSprite = Ui::IconSprite(Icon::Pause, 54);

    Transform* dev = &Ui::Node("DevPanel", home, {{0, 0.5f}, {20, 0}, {180, 360}, {0, 0.5f}})->transform();
    const char* captions[] = {"第一关", "下一关", "上一关", "隐藏"};
    // Same order as captions: the loop pairs the two arrays by index, so reorder them together.
    Button** buttons[] = {&ui.firstLevelButton, &ui.nextLevelButton, &ui.previousLevelButton, &ui.hideDevButton};
    // Offsets run -45, -135, -225, -315: a step of 90 for buttons 76 high leaves gaps of 14.
    for (int i = 0; i < 4; ++i)
        *buttons[i] =
            Ui::AddCaptionButton(std::string("Dev") + std::to_string(i), dev,
                                 {{0.5f, 1}, {0, -45.0f - 90.0f * i}, {170, 76}}, captions[i], kPurple, 32);
    ui.devPanel = &dev->gameObject();
}

void BlackFade(UIController& controller) {
    Canvas* canvas = GameObject::Create("BlackFadeCanvas")->AddComponent<Canvas>();
    canvas->sortingOrder(kFadeSortingOrder);
    controller.blackFadeCanvas = canvas;
    // Built at full alpha, so it covers the screen until its alpha is lowered.
    controller.blackFadePanel = Ui::AddImage("BlackFadePanel", &canvas->transform(), Ui::Place::Stretch(),
                                             Ui::WhiteSprite(), {0, 0, 0, 1});
    controller.blackFadePanel->raycastTarget(false);
}

}  // namespace GameScreens
