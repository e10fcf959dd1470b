/*
 * Builds the rank panel under the given canvas: a dim full-screen veil, then a framed plate with a
 * title, a line saying there is no ranking data, and a close button. RankUI is attached once the
 * widgets exist.
 */
#include "layouts/RankScreen.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "screens/RankUI.h"

namespace RankScreen {

namespace {
using Ui::Place;
using namespace UiPalette;
using namespace Ui::Anchor;
}  // namespace

void Build(Transform* canvas) {
    GameObject* object = &Ui::Node("RankUI", canvas, Place::Stretch())->gameObject();
    Transform* content = &Ui::Node("Content", &object->transform(), Place::Stretch())->transform();
    // Added before the frame, so it lies beneath it. Unlike the lucky box's veil it keeps its
    // raycasts, so taps beside the frame stop here.
    Ui::AddImage("Veil", content, Place::Stretch(), Ui::WhiteSprite(), {0.05f, 0.07f, 0.12f, 0.55f});
    Transform* frame = &Ui::AddImage("RankMain", content, {kCentre, {0, 105}, {620, 700}},
                                     Ui::PanelSprite({1, 1, 1, 0.96f}, kInk, 40, 6))
                            ->transform();
    Ui::AddText("Title", frame, {kTop, {0, -70}, {500, 80}}, "排行榜", 56, kInk);
    Ui::AddText("Empty", frame, {kCentre, {0, 0}, {520, 80}}, "暂无排行数据", 40, kGrey);
    // Anchor and pivot are both the top right corner, so the button's corner sits 20 in from the
    // frame's on both sides.
    Button* close = Ui::AddButton("RankCloseButton_N", frame, {kTopRight, {-20, -20}, {80, 80}, {1, 1}},
                                  Ui::ButtonSprite(kGrey));
    Ui::AddImage("Icon", &close->transform(), {kCentre, {0, 3}, {48, 48}}, Ui::IconSprite(Icon::Close, 64))
        ->raycastTarget(false);
    // On the outer object rather than on Content, so hiding Content leaves the component's own
    // object active.
    object->AddComponent<RankUI>();
}

}  // namespace RankScreen
