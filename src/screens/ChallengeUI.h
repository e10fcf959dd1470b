#pragma once
// The challenge map: a strip of level cells on two pages that follows a drag and settles on a page, a page
// dot, a tick on every cleared level and a dark overlay on every locked one. A tap on an unlocked cell starts
// that challenge level; the close button slides and fades the frame away. The cells are built once, half a
// second after the panel starts, and refreshed each time the panel opens.
//
// Cell i is child i of the strip: a button whose sub-tree holds "true" (the tick) and "mask" with "black"
// (the lock overlay) and "pic" (the level's picture).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "ui/UIBase.h"

struct PointerEventData;
class Sprite;

class ChallengeUI : public UIBase<ChallengeUI> {
public:
    static constexpr float kPageWidth = 600.0f;
    static constexpr float kFirstPageX = -216.0f;
    static constexpr float kDotSpacing = 50.0f;
    static constexpr int kPageCount = 2;

    std::string ChallengeMain = "ChallengeMain_N";
    std::string CheckFrame = "CheckFrame_N";
    std::string CloseBtn = "CloseBtn_N";
    std::string ProcessPoint = "ProcessPoint_N";
    Vector3 CheckPagesPos{kFirstPageX, 0.0f, 0.0f};
    // The picture of challenge level i (set by the scene; drawn from the level record).
    std::function<std::shared_ptr<Sprite>(int)> levelPicture;

    // The home screen's challenge button.
    static void Open();

    void ShowChallengePanelEvent(bool value);
    void levelBtnClick(int index);
    void showLevelFrame();
    Routine initCheckFrame();
    void OnDrag(const PointerEventData& event);
    void OnEndDrag(const PointerEventData& event);

    // Slides the strip and the dot to a page (clamped to the two there are) in 0.1 s.
    void SettleOn(int page);
    // The page a strip resting at anchored x settles on.
    static int PageAt(float anchoredX);

protected:
    void Init() override;
    void Start() override;

private:
    Transform* Cell(int index);

    // Whether the panel was last opened rather than closed.
    bool isOpen = false;
};
