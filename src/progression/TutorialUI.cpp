#include "progression/TutorialUI.h"

#include "ui/UISubManager.h"

void TutorialUI::Init() {
    UIBase<TutorialUI>::Init();
    // The hand's group starts hidden; the panel itself stays shown.
    SetSelfActive(dragCarTutorial, false);
    IsShowPanel(true);
}

void TutorialUI::ShowDragCarTutorialEvent(bool value) {
    isShowDragCarTutorial = value;
    SetSelfActive(dragCarTutorial, value);
    if (!value) return;
    // Hiding the group stops its slide.
    if (UISubManager* group = GetUISubManager(dragCarTutorial)) {
        group->SetRectPosition(dragCarTutorialHand, handStart);
        group->DOMoveFrame(dragCarTutorialHand, handStart, handEnd, kSlideDuration);
    }
}
