#include "progression/TutorialUI.h"

void TutorialUI::ShowDragCarTutorialEvent(bool value) {
    isShowDragCarTutorial = value;
    SetSelfActive(dragCarTutorial, value);
}
