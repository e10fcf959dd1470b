#include "progression/TutorialUI.h"

void TutorialUI::Init() {
    UIBase<TutorialUI>::Init();
    // The hand's group starts hidden; the panel itself stays shown.
    SetSelfActive(dragCarTutorial, false);
    IsShowPanel(true);
}

void TutorialUI::ShowDragCarTutorialEvent(bool value) {
    isShowDragCarTutorial = value;
    SetSelfActive(dragCarTutorial, value);
}
