#pragma once
// The challenge map: a strip of level cells, sixteen to a page, that follows a drag and settles on a page, a
// row of page dots, a tick on every cleared level and a dark overlay on every locked one. A tap on an
// unlocked cell starts that challenge level; the close button slides and fades the frame away. The map holds
// as many pages as the reachable levels fill (the authored ones, then the unlocked level and the next): a
// new page appears when unlocking reaches it, and a swipe past the last page snaps back. Cells are built
// half a second after the panel starts and whenever the map grows, and refreshed each time the panel opens;
// a cell's picture is drawn when its page comes near the one in view and its level is made, a few a frame.
// The strip keeps its page between openings; only a player whose unlocked level lies past the authored pages
// finds the map on that level's page the first time it opens.
//
// Cell i is child i of the strip: a button whose sub-tree holds "true" (the tick: "Star1" to "Star3", lit by
// the level's best, LevelBest) and "mask" with "black" (the lock overlay) and "pic" (the level's picture).

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    static constexpr float kDotRowWidth = 500.0f;
    static constexpr int kCellsPerPage = 16;
    static constexpr int kPicturesPerFrame = 4;
    static constexpr int kAuthoredPages = 2;

    std::string ChallengeMain = "ChallengeMain_N";
    std::string CheckFrame = "CheckFrame_N";
    std::string CloseBtn = "CloseBtn_N";
    std::string ProcessPoint = "ProcessPoint_N";
    Vector3 CheckPagesPos{kFirstPageX, 0.0f, 0.0f};
    // The picture of challenge level i (set by the scene; drawn from the level record), nothing while the
    // level is not made yet.
    std::function<std::shared_ptr<Sprite>(int)> levelPicture;
    // Adds cell i to the strip (set by the scene, which owns the cell's looks).
    std::function<void(int)> makeCell;
    // Lays out one dot per page (set by the scene).
    std::function<void(int)> layoutDots;

    // The home screen's challenge button.
    static void Open();

    void ShowChallengePanelEvent(bool value);
    void levelBtnClick(int index);
    void showLevelFrame();
    Routine initCheckFrame();
    void OnDrag(const PointerEventData& event);
    void OnEndDrag(const PointerEventData& event);

    // Slides the strip and the dot to a page (clamped to the pages there are) in 0.1 s.
    void SettleOn(int page);
    // The page a strip resting at anchored x settles on, of `pageCount` pages.
    static int PageAt(float anchoredX, int pageCount);
    // Pages the reachable levels fill.
    static int PageCount();
    // The dot of page p sits at p times this: 50 units apart while the row of dots fits, closer after.
    static float DotSpacing(int pageCount);

protected:
    void Init() override;
    void Start() override;

    void Update() override;

private:
    Transform* Cell(int index);
    // Cells, click handlers and dots for every reachable level.
    void GrowCells();
    // Pictures for the cells of the pages next to the one in view, as their levels are made.
    void DrawNearPictures();
    int CurrentPage() const;
    // One to three stars on a cleared cell, by the level's best.
    void ShowStars(Transform& cell, int index);

    int builtCells = 0;
    int shownCells = 0;
    int dotPages = 0;
    std::vector<bool> pictured;

    // Whether the panel was last opened rather than closed, and whether it has been opened at all.
    bool isOpen = false;
    bool openedOnce = false;
};
