#pragma once
// The drag-car tutorial's hand: the shown flag and the hand group's visibility (hidden at creation).

#include <string>

#include "ui/UIBase.h"

class TutorialUI : public UIBase<TutorialUI> {
public:
    std::string dragCarTutorial = "DragCarTutorial_S";
    bool isShowDragCarTutorial = false;

    bool IsShowDragCarTutorial() const { return isShowDragCarTutorial; }
    void IsShowDragCarTutorial(bool value) { ShowDragCarTutorialEvent(value); }
    void ShowDragCarTutorialEvent(bool value);

protected:
    void Init() override;
};
