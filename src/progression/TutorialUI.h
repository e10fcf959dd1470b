#pragma once
// The drag-car tutorial's hand: a resting hand (child 0) and a pressing hand (child 1) that slide together
// over the bright car, over and over, until the tutorial hides them. The hand group starts hidden.

#include <string>

#include "engine/core/Math.h"
#include "ui/UIBase.h"

class TutorialUI : public UIBase<TutorialUI> {
public:
    static constexpr float kSlideDuration = 1.0f;

    std::string dragCarTutorial = "DragCarTutorial_S";
    std::string dragCarTutorialHand = "DragCarTutorialHand_N";
    bool isShowDragCarTutorial = false;
    // Where the hand's slide starts and ends, in the hand group's units (the tutorial sets them over its car).
    Vector2 handStart{230.0f, -42.0f};
    Vector2 handEnd{330.0f, -42.0f};

    bool IsShowDragCarTutorial() const { return isShowDragCarTutorial; }
    void IsShowDragCarTutorial(bool value) { ShowDragCarTutorialEvent(value); }
    void ShowDragCarTutorialEvent(bool value);

protected:
    void Init() override;
};
