#pragma once
// The drag-car tutorial of main level 0, once per installation: every car but the one at the tutorial point
// turns grey and ignores presses, the hand shows the drag on that car, and the tutorial ends for good when
// the car has left the lot (by either end). Its record is kept as the preference "DragCarTutorial" (1 =
// finished), read when the manager wakes.

#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Math.h"

class Level;
class MovableController;

struct TutorialData {
    bool isFinish = false;
};

class TutorialManager : public Singleton<TutorialManager> {
public:
    static constexpr const char* kDragCarTutorialKey = "DragCarTutorial";
    static constexpr Vector3 kTutorialCarPoint{14.5f, 0.0f, 12.5f};
    static constexpr float kTutorialCarReach = 0.1f;
    static constexpr float kHandDelay = 0.4f;

    // One record per tutorial; record 0 is the drag-car tutorial.
    std::vector<TutorialData> tutorialDatas = std::vector<TutorialData>(1);

    int GetTutorialDataCount() const { return static_cast<int>(tutorialDatas.size()); }
    // Null for an index outside the records.
    TutorialData* GetTutorialData(int index);

    void DragCarTutorialEvent();
    void FinishDragCarTutorial();

    // The bright car while the tutorial runs, else null.
    MovableController* TutorialCar() const { return tutorialCar; }

protected:
    void Awake() override;

private:
    void SaveTutorialData();
    void ShowHand();

    MovableController* tutorialCar = nullptr;
    const Level* tutorialLevel = nullptr;
};
