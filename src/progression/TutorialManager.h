#pragma once
// The drag-car tutorial of main level 0, once per installation: every car but the one at the tutorial point
// turns grey and ignores presses, the hand shows the drag on that car, and the tutorial ends for good when
// the car has left the lot (by either end). Its record is the player data's tutorial record 0 (DataManager,
// stored as "DragCarTutorial"); before the player data has loaded no tutorial starts.

#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Math.h"
#include "progression/DataManager.h"

class Level;
class MovableController;

class TutorialManager : public Singleton<TutorialManager> {
public:
    static constexpr Vector3 kTutorialCarPoint{14.5f, 0.0f, 12.5f};
    static constexpr float kTutorialCarReach = 0.1f;
    static constexpr float kHandDelay = 0.4f;

    // The player data's record (record 0 is the drag-car tutorial); null before it has loaded.
    static TutorialData* GetTutorialData(int index);

    void DragCarTutorialEvent();
    void FinishDragCarTutorial();

    // The bright car while the tutorial runs, else null.
    MovableController* TutorialCar() const { return tutorialCar; }

private:
    void SaveTutorialData();
    void ShowHand();

    MovableController* tutorialCar = nullptr;
    const Level* tutorialLevel = nullptr;
};
