#include "layouts/SwipePointer.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "layouts/GameScreens.h"
#include "layouts/UiBuilder.h"
#include "progression/TutorialController.h"

namespace SwipePointer {

void Build(TutorialController& tutorial) {
    GameObject* object = GameObject::Create("TutorialCanvas");
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder((GameScreens::kBoardSortingOrder + GameScreens::kPanelSortingOrder) / 2);
    RectTransform* area = Ui::Node("Area", &canvas->transform(), Ui::Place::Stretch());
    // The pointer is the tutorial's hand, pivoted on its fingertip: the controller places and fades it as one
    // picture, so nothing of it stays behind when it fades out.
    constexpr float kHandSize = 140.0f;
    Image* pointer =
        Ui::AddImage("Pointer", &area->transform(),
                     {{0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize}, Vector2(0.5f) + IconArt::kHandTip},
                     Ui::IconSprite(Icon::Hand, 160), {1.0f, 1.0f, 1.0f, 0.0f});
    pointer->raycastTarget(false);
    tutorial.tutorialCanvas = object;
    tutorial.tutorialCanvasRect = area;
    tutorial.pointerImage = pointer;
    object->SetActive(false);
}

}  // namespace SwipePointer
