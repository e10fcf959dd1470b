#include "screens/ChallengeUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/TimerManager.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/LevelBest.h"
#include "puzzle/UITouchHandler.h"

namespace {
constexpr float kDragFollow = 0.8f;
constexpr float kFrameDuration = 0.5f;
constexpr float kOpenY = 105.0f;
constexpr float kClosedY = 205.0f;
constexpr float kOverlayAlpha = 0.6f;
constexpr float kOverlayFade = 0.8f;
constexpr float kSettleDuration = 0.1f;
constexpr float kBuildDelay = 0.5f;
// Opaque: the frame's fade sets every image's alpha.
const Color kUnearnedStar{0.62f, 0.65f, 0.7f, 1.0f};

void AddTimer(std::function<void()> action, float delay) {
    if (TimerManager* timers = TimerManager::Instance()) timers->AddTimer(std::move(action), delay);
}

bool DatabaseReady() { return GameController::instance && GameController::instance->levelDatabase; }

void SetChildActive(Transform* cell, const char* path, bool value) {
    if (Transform* child = cell ? cell->Find(path) : nullptr) child->gameObject().SetActive(value);
}
}  // namespace

void ChallengeUI::Open() {
    if (ChallengeUI* panel = Instance()) panel->ShowChallengePanelEvent(true);
}

void ChallengeUI::Start() {
    UIBase<ChallengeUI>::Start();
    AddTimer([this] { StartCoroutine(initCheckFrame()); }, kBuildDelay);
}

void ChallengeUI::Init() {
    UIBase<ChallengeUI>::Init();
    CheckPagesPos = {kFirstPageX, 0.0f, 0.0f};
    SetRectPosition(CheckFrame, {CheckPagesPos.x, CheckPagesPos.y});
    ShowChallengePanelEvent(false);
    AddButtonListener(CloseBtn, [this] { ShowChallengePanelEvent(false); });
}

Transform* ChallengeUI::Cell(int index) {
    GameObject* strip = GetWidgetObject(CheckFrame);
    if (!strip || index < 0 || index >= strip->transform().childCount()) return nullptr;
    return strip->transform().GetChild(index);
}

Routine ChallengeUI::initCheckFrame() {
    if (!DatabaseReady()) co_await NextFrame{};
    GameObject* strip = GetWidgetObject(CheckFrame);
    if (!strip || !DatabaseReady()) {
        Log::Warning("ChallengeUI: no level database, no challenge cells");
        co_return;
    }
    for (int i = 0; i < strip->transform().childCount(); ++i)
        strip->transform().GetChild(i)->gameObject().SetActive(false);
    Log::Info("关卡长度  " + std::to_string(GameController::LevelDatabase().ChallengeLevelsCount()));
    builtCells = 0;
    GrowCells();
    showLevelFrame();
}

void ChallengeUI::GrowCells() {
    GameObject* strip = GetWidgetObject(CheckFrame);
    if (!strip || !DatabaseReady()) return;
    const int count = GameController::LevelDatabase().ChallengeLevelsCount();
    // Cells up to the page after the one in view: a far counter must not build every page at once.
    const int wanted = std::min(count, (CurrentPage() + 2) * kCellsPerPage);
    const int before = builtCells;
    for (int i = builtCells; i < wanted; ++i) {
        if (!Cell(i) && makeCell) makeCell(i);
        Transform* cell = Cell(i);
        if (!cell) {
            Log::Warning("ChallengeUI: no cell for challenge level " + std::to_string(i));
            break;
        }
        if (auto* button = cell->gameObject().GetComponent<Button>())
            button->onClick().Add([this, i] { levelBtnClick(i); });
        builtCells = i + 1;
    }
    // A store reset to a lower counter shrinks the map again.
    for (int i = 0; i < builtCells; ++i) Cell(i)->gameObject().SetActive(i < count);
    shownCells = count;
    pictured.resize(static_cast<size_t>(builtCells), false);
    const int pages = PageCount();
    if (pages != dotPages && layoutDots) layoutDots(pages);
    dotPages = pages;
    if (CurrentPage() >= pages) SettleOn(pages - 1);
    DrawNearPictures();
    if (builtCells > before && before > 0) showLevelFrame();  // new cells take their ticks and locks
}

int ChallengeUI::CurrentPage() const {
    return static_cast<int>(std::nearbyint((kFirstPageX - CheckPagesPos.x) / kPageWidth));
}

void ChallengeUI::DrawNearPictures() {
    const int page = CurrentPage();
    const int first = std::max(0, (page - 1) * kCellsPerPage);
    const int last = std::min(builtCells, (page + 2) * kCellsPerPage) - 1;
    if (DatabaseReady()) {
        if (ChallengeLevelSource* source = GameController::LevelDatabase().endlessChallenges.get())
            source->Want(first, last);
    }
    if (!levelPicture) return;
    // The page in view first, then the next and the one before; a few a frame, so no frame draws a page.
    int drawn = 0;
    for (const int p : {page, page + 1, page - 1}) {
        for (int i = std::max(0, p * kCellsPerPage); i < std::min(builtCells, (p + 1) * kCellsPerPage); ++i) {
            if (drawn >= kPicturesPerFrame) return;
            if (pictured[static_cast<size_t>(i)]) continue;
            Transform* pic = Cell(i) ? Cell(i)->Find("mask/pic") : nullptr;
            Image* image = pic ? pic->gameObject().GetComponent<Image>() : nullptr;
            if (!image) continue;
            if (std::shared_ptr<Sprite> sprite = levelPicture(i)) {
                image->sprite(sprite);
                pictured[static_cast<size_t>(i)] = true;
                ++drawn;
            }
        }
    }
}

void ChallengeUI::Update() {
    if (builtCells == 0) return;
    // The map grows while it is open when a level is cleared elsewhere (the bot, a test).
    if (isOpen && GameController::LevelDatabase().ChallengeLevelsCount() != shownCells) {
        GrowCells();
        showLevelFrame();
        return;
    }
    // Pictures come in while the map is closed too, as their levels are made.
    DrawNearPictures();
}

void ChallengeUI::ShowChallengePanelEvent(bool value) {
    Log::Info(std::string("展示挑战关卡     -------") + (value ? "True" : "False"));
    DoFadeFrame(ChallengeMain, {0.0f, value ? kOpenY : kClosedY}, value, kFrameDuration);
    AddTimer([this, value] { IsShowPanel(value); }, value ? 0.0f : kFrameDuration);
    if (value && builtCells > 0) {
        // A player far into the generated levels starts on the page of the level to play, not thirty swipes
        // away; within the authored pages the strip keeps its page as it always has.
        const int page = GameController::Unlock_ChallengeLevelId() / kCellsPerPage;
        if (!openedOnce && page >= kAuthoredPages)
            CheckPagesPos.x = kFirstPageX - kPageWidth * static_cast<float>(page);
        openedOnce = true;
        GrowCells();
        SettleOn(CurrentPage());
    }
    if (value) showLevelFrame();
    // Car input and the banner follow the panel only when it really opens or closes: the first close at
    // start-up must not switch on the board under the home screen.
    if (value == isOpen) return;
    isOpen = value;
    UITouchHandler::Enabled = !value;
    MiniManage::showBannerAd(value);
}

void ChallengeUI::showLevelFrame() {
    const int unlocked = GameController::Unlock_ChallengeLevelId();
    const int count = GameController::LevelDatabase().ChallengeLevelsCount();
    for (int i = 0; i < std::min(count, builtCells); ++i) {
        Transform* cell = Cell(i);
        if (!cell) return;
        const bool cleared = i < unlocked || unlocked == count - 1;
        SetChildActive(cell, "true", cleared);
        if (cleared) ShowStars(*cell, i);
        SetChildActive(cell, "mask/black", i > unlocked);
        Transform* black = cell->Find("mask/black");
        if (Image* overlay = black ? black->gameObject().GetComponent<Image>() : nullptr)
            UITween::Fade(*overlay, kOverlayAlpha, kOverlayFade);
    }
}

void ChallengeUI::ShowStars(Transform& cell, int index) {
    // A level cleared before bests were kept has no record: it shows the one star every win earns.
    const int stars = std::max(1, LevelBest::Stars(LevelBest::Get(LevelBest::ChallengeKey(index))));
    for (int k = 1; k <= 3; ++k) {
        Transform* star = cell.Find("true/Star" + std::to_string(k));
        if (Image* image = star ? star->gameObject().GetComponent<Image>() : nullptr)
            image->color(k <= stars ? Color(1.0f) : kUnearnedStar);
    }
}

void ChallengeUI::levelBtnClick(int index) {
    if (index > GameController::Unlock_ChallengeLevelId()) return;
    GameController::StartGame_ChallengeType(index);
    ShowChallengePanelEvent(false);
}

void ChallengeUI::OnDrag(const PointerEventData& event) {
    // The finger's travel in canvas units, so the strip keeps 80 % of it on every window size: a page turns
    // after half the reference width of travel, not after a fixed count of pixels that a small window may
    // barely hold.
    GameObject* strip = GetWidgetObject(CheckFrame);
    const Canvas* canvas = strip ? strip->GetComponentInParent<Canvas>() : nullptr;
    const float pixelsPerUnit = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const float travel = (event.position.x - event.pressPosition.x) / pixelsPerUnit;
    SetRectPosition(CheckFrame, {CheckPagesPos.x + kDragFollow * travel, CheckPagesPos.y});
}

int ChallengeUI::PageAt(float anchoredX, int pageCount) {
    const float a = anchoredX - kFirstPageX;
    const int page = a > 0.0f ? 0 : static_cast<int>(std::nearbyint(a / -kPageWidth));
    return std::clamp(page, 0, std::max(1, pageCount) - 1);
}

int ChallengeUI::PageCount() {
    const int count = DatabaseReady() ? GameController::LevelDatabase().ChallengeLevelsCount() : 0;
    return std::max(1, (count + kCellsPerPage - 1) / kCellsPerPage);
}

float ChallengeUI::DotSpacing(int pageCount) {
    return pageCount <= 1 ? kDotSpacing : std::min(kDotSpacing, kDotRowWidth / static_cast<float>(pageCount - 1));
}

void ChallengeUI::OnEndDrag(const PointerEventData&) {
    GameObject* strip = GetWidgetObject(CheckFrame);
    if (auto* rect = strip ? strip->GetComponent<RectTransform>() : nullptr)
        SettleOn(PageAt(rect->anchoredPosition().x, PageCount()));
}

void ChallengeUI::SettleOn(int page) {
    const int pages = PageCount();
    page = std::clamp(page, 0, pages - 1);
    CheckPagesPos = {-kPageWidth * static_cast<float>(page) + kFirstPageX, 0.0f, 0.0f};
    MoveRectTransformAnchoredPosition(CheckFrame, {CheckPagesPos.x, CheckPagesPos.y}, kSettleDuration);
    GameObject* dot = GetWidgetObject(ProcessPoint);
    if (auto* dotRect = dot ? dot->GetComponent<RectTransform>() : nullptr)
        MoveRectTransformAnchoredPosition(
            ProcessPoint, {DotSpacing(pages) * static_cast<float>(page), dotRect->anchoredPosition().y},
            kSettleDuration);
    if (builtCells == 0) return;
    if (builtCells < std::min(shownCells, (page + 2) * kCellsPerPage))
        GrowCells();
    else
        DrawNearPictures();
}
