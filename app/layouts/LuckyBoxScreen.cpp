/*
 * Builds a world-space canvas lying flat over the lot, fills it with a title, a row of boxes and a
 * column of two buttons, and then attaches LuckyBoxUI. Each button is made by WorldButton, which
 * pairs the canvas button with a collider so that a ray can hit it. The title, the layout rects
 * and the two box sprites are handed to the panel as fields, while the widgets inside the boxes
 * and the two column buttons are reachable only through their object names, which therefore must
 * not change on one side alone.
 */
#include "layouts/LuckyBoxScreen.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/canvas/WorldSpaceButtons.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "layouts/WorldPanels.h"
#include "progression/LuckyBoxUI.h"

namespace LuckyBoxScreen {

namespace {

using Ui::Place;

constexpr int kBoxes = 3;
// Above the environment's start and win panels, so the box panel is never hidden in them.
constexpr float kHeightAboveLot = WorldPanels::kPanelHeight + 0.02f;
using namespace UiPalette;
const Color kGold{1.0f, 0.85f, 0.2f, 1};

// A button that the board's pointer handler clicks by a ray; LuckyBoxUI sizes its collider.
Button* WorldButton(const std::string& name, Transform* parent, const Place& place,
                    std::shared_ptr<Sprite> sprite) {
    // The place is used twice: for the button's rect here and for the collider's starting size
    // below.
    Button* button = Ui::AddButton(name, parent, place, std::move(sprite));
    GameObject& object = button->gameObject();
    // Tag and layer are what mark the object as a world-space button; a plain canvas button has
    // neither.
    object.tag(WorldSpaceButtons::kTag);
    object.layer(WorldSpaceButtons::kLayer);
    // Flat box with the place's width and height, such as 400 x 167 x 0 for the share button. A
    // stretched place does not give its drawn size, so a box button depends on the later sizing.
    object.AddComponent<BoxCollider>(BoxCollider::Desc{{0, 0, 0}, {place.size.x, place.size.y, 0}, true});
    return button;
}

void AddBox(int index, Transform* row) {
    // Names count from 1, so index 0 becomes "Box1_S". An empty place is enough because the row's
    // grid positions its children.
    Transform* box = &Ui::Node("Box" + std::to_string(index + 1) + "_S", row, {})->transform();
    Button* button = WorldButton("BoxButton_N", box, Place::Stretch(), Ui::ButtonSprite(kOrange));
    // A square star on the box (the cell is 7/8 as high as it is wide).
    Ui::AddImage("BoxIcon", &button->transform(), {{0.19f, 0.15f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0.81f, 0.85f}},
                 Ui::IconSprite(Icon::Star))
        ->raycastTarget(false);
    Ui::AddImage("ADImage_N", box, {{1, 1}, {0, 0}, {100, 100}}, Ui::IconSprite(Icon::Video))
        ->raycastTarget(false);
    Image* plate = Ui::AddImage("GetCoinPanel_N", box, {{0.5f, 0}, {0, 0}, {200, 100}},
                                Ui::PanelSprite({0.1f, 0.14f, 0.22f, 0.85f}, {0, 0, 0, 0}, 30, 0));
    plate->raycastTarget(false);
    Ui::AddImage("CoinImage_N", &plate->transform(), {{0, 0.5f}, {0, 0}, {100, 100}}, Ui::IconSprite(Icon::Coin))
        ->raycastTarget(false);
    // The text spans the plate's full width of 200 and is aligned right, so a longer amount grows
    // left, toward the coin.
    Ui::AddText("GetCoinText_N", &plate->transform(), {{0.5f, 0.5f}, {0, 0}, {200, 100}}, "", 40, kGold,
                Alignment::MiddleRight);
}

}  // namespace

void Build() {
    GameObject* object = GameObject::Create("LuckyBoxCanvas");
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetWorldSize({15, 15});
    // With the pivot in the lower left corner and the turn below, the canvas starts at the origin
    // and reaches toward positive x and z, at first to (15, 15).
    canvas->rectTransform().pivot({0, 0});
    object->transform().localPosition({0, kHeightAboveLot, 0});
    // A quarter turn about x lays the canvas flat: its height now runs along z.
    object->transform().localEulerAngles({90, 0, 0});

    Transform* panelObject = &Ui::Node("LuckyBoxUI", &canvas->transform(), Place::Stretch())->transform();
    Transform* content = &Ui::Node("Content", panelObject, Place::Stretch())->transform();
    Ui::AddImage("Veil", content, Place::Stretch(),
                 Ui::PanelSprite({0.1f, 0.14f, 0.22f, 0.6f}, {0, 0, 0, 0}, 40, 0))
        ->raycastTarget(false);
    Text* title =
        Ui::AddText("luckyBoxText", content, {{0.5f, 1}, {0, -100}, {1000, 200}}, "幸运宝箱", 120, kGold);

    RectTransform* row = Ui::Node("BoxRect", content, {{0.5f, 0.5f}, {0, 130}, {1000, 125}});
    auto* grid = row->gameObject().AddComponent<GridLayoutGroup>();
    grid->childAlignment(Alignment::MiddleCenter);
    for (int i = 0; i < kBoxes; ++i) AddBox(i, &row->transform());

    RectTransform* column = Ui::Node("ButtonsRect", content, {{0.5f, 0}, {0, 250}, {1000, 333}});
    auto* stack = column->gameObject().AddComponent<VerticalLayoutGroup>();
    stack->childAlignment(Alignment::MiddleCenter);
    // Both buttons are given the same centre; the column's layout group is what separates them.
    // Two heights of 167 come to 334, which about fills the column's 333.
    Button* share = WorldButton("ShareButton_N", &column->transform(), {{0.5f, 0.5f}, {0, 0}, {400, 167}},
                                Ui::ButtonSprite({0.3f, 0.62f, 1.0f, 1}));
    Ui::AddText("Caption", &share->transform(), Place::Stretch(), "分享", 70, kWhite);
    Button* leave = WorldButton("ForgetBoxButton_N", &column->transform(), {{0.5f, 0.5f}, {0, 0}, {400, 167}},
                                Ui::ButtonSprite({0.55f, 0.6f, 0.68f, 1}));
    Ui::AddText("Caption", &leave->transform(), Place::Stretch(), "不要了", 70, kWhite);

    auto* panel = panelObject->gameObject().AddComponent<LuckyBoxUI>();
    // Same orange face that AddBox gives each box button, so the boxes start out with the off
    // look.
    panel->boxOffSprite = Ui::ButtonSprite(kOrange);
    panel->boxOnSprite = Ui::ButtonSprite({0.3f, 0.72f, 0.4f, 1});
    // This is the whole canvas's rect, not that of the LuckyBoxUI node. The panel holds these
    // objects weakly and does not keep them alive.
    panel->luckyBoxRect = WeakRef<RectTransform>(&canvas->rectTransform());
    panel->BoxRect = WeakRef<RectTransform>(row);
    panel->ButtonsRect = WeakRef<RectTransform>(column);
    panel->luckyBoxText = WeakRef<Text>(title);
}

}  // namespace LuckyBoxScreen
