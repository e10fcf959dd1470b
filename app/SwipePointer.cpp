/*
 * Builds the tutorial's pointer canvas and stores the canvas object, its full-size area and the
 * pointer image in the controller. The object is left inactive, so the controller has to activate
 * it to show a swipe.
 */
#include "SwipePointer.h"

#include "GameScreens.h"
#include "UiBuilder.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "progression/TutorialController.h"

namespace SwipePointer {

void Build(TutorialController& tutorial) {
    GameObject* object = GameObject::Create("TutorialCanvas");
    Canvas* canvas = object->AddComponent<Canvas>();
    // The midpoint lies strictly between the two orders only while they are at least two apart.
    canvas->sortingOrder((GameScreens::kBoardSortingOrder + GameScreens::kPanelSortingOrder) / 2);
    RectTransform* area = Ui::Node("Area", &canvas->transform(), Ui::Place::Stretch());
    Image* pointer = Ui::AddImage("Pointer", &area->transform(), {{0.5f, 0.5f}, {0, 0}, {90, 90}},
                                  Ui::CircleSprite(), {1.0f, 1.0f, 1.0f, 0.0f});
    // Neither circle takes raycasts, so a press on the pointer reaches what lies beneath it.
    pointer->raycastTarget(false);
    Ui::AddImage("Fingertip", &pointer->transform(), {{0.5f, 0.5f}, {0, 0}, {50, 50}}, Ui::CircleSprite(),
                 {1.0f, 0.62f, 0.15f, 1.0f})
        ->raycastTarget(false);
    tutorial.tutorialCanvas = object;
    tutorial.tutorialCanvasRect = area;
    tutorial.pointerImage = pointer;
    object->SetActive(false);
}

}  // namespace SwipePointer
