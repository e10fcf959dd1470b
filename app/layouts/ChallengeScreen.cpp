/*
 * Builds the challenge map's widget tree and gives ChallengeUI three callbacks for filling it: one
 * draws a level's picture, one makes a cell, one lays out the page dots. The cells hang on a wide
 * strip inside a window one page across, and moving the strip changes the page in view. On every
 * late update PageWindow reads the positions of strip and cells and sets the cells' alpha and tap
 * handling from them, so a drag needs no message to it. Page size and page width come from
 * ChallengeUI, which keeps cell placement, window and strip in step.
 */
#include "layouts/ChallengeScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ImageTexture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "layouts/LevelPicture.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "screens/ChallengeDragPanel.h"
#include "screens/ChallengeUI.h"

namespace ChallengeScreen {

namespace {

using Ui::Place;

using namespace UiPalette;
const Color kWell{0.9f, 0.93f, 0.97f, 1.0f};
const Color kDot{0.8f, 0.83f, 0.88f, 1.0f};
using namespace Ui::Anchor;

// Four columns and four rows of cells on each page.
constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kCellsPerPage = ChallengeUI::kCellsPerPage;
// CellPosition splits an index first by kCellsPerPage and then by kColumns, so any page size other
// than 16 would leave holes in the grid or push cells below the window.
static_assert(kColumns * kRows == kCellsPerPage);
constexpr Vector2 kCellSize{130.0f, 160.0f};
constexpr Vector2 kCellSpacing{145.0f, 176.0f};
// The height is four row pitches: 4 * 176 = 704.
constexpr Vector2 kWindowSize{ChallengeUI::kPageWidth, kRows* kCellSpacing.y};
// Cells fade out over this distance as they cross the window's side.
constexpr float kEdgeFade = 70.0f;

// The window shows one page: cells outside it fade out and stop taking taps (the canvas has no clipping).
class PageWindow : public Behaviour {
public:
    RectTransform* strip = nullptr;

protected:
    void LateUpdate() override {
        if (!strip) return;
        const float half = kWindowSize.x / 2.0f;
        Transform& cells = strip->transform();
        for (int i = 0; i < cells.childCount(); ++i) {
            auto* cell = cells.GetChild(i)->gameObject().GetComponent<RectTransform>();
            // PageWindow can only fade cells that carry a CanvasGroup, which is why Cell adds one;
            // any other child of the strip is passed over.
            auto* group = cell ? cell->gameObject().GetComponent<CanvasGroup>() : nullptr;
            if (!group) continue;
            // Strip and cells are both placed from their parent's centre, so the sum is the cell
            // centre's distance from the window's centre.
            const float x = strip->anchoredPosition().x + cell->anchoredPosition().x;
            // How far the cell's outer edge lies past the window's side, negative while the cell
            // is wholly inside. A cell whose centre is 30 inside the side gives 65 - 30 = 35,
            // hence alpha 0.5, and it takes no taps because the test below asks for more than
            // half.
            const float outside = std::abs(x) + kCellSize.x / 2.0f - half;
            const float alpha = std::clamp(1.0f - outside / kEdgeFade, 0.0f, 1.0f);
            group->alpha(alpha);
            group->blocksRaycasts(alpha > 0.5f);
        }
    }
};

// Nothing while a generated level is not made yet: the cell keeps its plain picture until it is.
std::shared_ptr<Sprite> PictureOf(int index) {
    const Level* level = GameController::LevelDatabase().GetLevel(index, LevelType::challenge);
    if (!level) return nullptr;
    return Sprite::Create(ToTexture(LevelPicture::Draw(*level)), Vector4(0.0f),
                          "challenge " + std::to_string(index));
}

// Position on the strip, from the strip's centre. Index 21 is page 1, slot 5, so column 1 and row
// 1: x is 72.5 left of that page's middle and y is 176 * (1.5 - 1) = 88. Indices count from 0 and
// run left to right, then down.
Vector2 CellPosition(int index) {
    const int page = index / kCellsPerPage;
    const int slot = index % kCellsPerPage;
    // Build puts the strip at kFirstPageX, so taking that offset off again centres page 0 in the
    // window.
    const float x = -ChallengeUI::kFirstPageX + ChallengeUI::kPageWidth * static_cast<float>(page) +
                    kCellSpacing.x * (static_cast<float>(slot % kColumns) - (kColumns - 1) / 2.0f);
    const float y = kCellSpacing.y * ((kRows - 1) / 2.0f - static_cast<float>(slot / kColumns));
    return {x, y};
}

void Cell(int index, Transform* strip) {
    // The object's name and the printed number are one higher than the index.
    Button* cell = Ui::AddButton("Level" + std::to_string(index + 1), strip,
                                 {kCentre, CellPosition(index), kCellSize}, Ui::PanelSprite(kWhite, kGrey, 20, 4));
    cell->gameObject().AddComponent<CanvasGroup>();
    Transform* t = &cell->transform();
    Transform* mask = &Ui::Node("mask", t, {kTop, {0, -8}, {114, 114}, {0.5f, 1}})->transform();
    Ui::AddImage("pic", mask, Place::Stretch(), Ui::WhiteSprite())->raycastTarget(false);
    // Added after the picture so that it darkens it; the lock is its child, so hiding the shade
    // hides the lock too.
    Image* black = Ui::AddImage("black", mask, Place::Stretch(), Ui::WhiteSprite(), {0, 0, 0, 0.6f});
    black->raycastTarget(false);
    Ui::AddImage("Lock", &black->transform(), {kCentre, {0, 0}, {56, 56}}, Ui::IconSprite(Icon::Lock, 64))
        ->raycastTarget(false);
    Ui::AddText("Number", t, {kBottom, {0, 4}, {120, 36}, {0.5f, 0}}, std::to_string(index + 1), 30, kInk)
        ->raycastTarget(false);
    // The tick of a cleared level: its stars across the cell's top edge (the map tints the ones not earned).
    Transform* stars = &Ui::Node("true", t, {kTop, {0, 22}, {130, 50}, {0.5f, 1}})->transform();
    for (int k = 0; k < 3; ++k)
        Ui::AddImage("Star" + std::to_string(k + 1), stars,
                     {kCentre,
                      {40.0f * static_cast<float>(k - 1), k == 1 ? 4.0f : -2.0f},
                      {k == 1 ? 48.0f : 40.0f, k == 1 ? 48.0f : 40.0f}},
                     Ui::IconSprite(Icon::Star, 64))
            ->raycastTarget(false);
}

void PageDots(Transform* frame) {
    // Half a spacing to the left centres a row of two dots, since the first dot sits at the row's
    // origin. LayoutDots moves the row again for the real page count.
    Transform* dots =
        &Ui::Node("PageDots", frame, {kBottom, {-ChallengeUI::kDotSpacing / 2.0f, 50}, {120, 30}})->transform();
    Ui::AddImage("ProcessPoint_N", dots, {kCentre, {0, 0}, {26, 26}}, Ui::CircleSprite(), kOrange)
        ->raycastTarget(false);
}

// One dot per page, the row centred under the window; the page's own dot stays on top.
void LayoutDots(Transform* dots, int pages) {
    const float spacing = ChallengeUI::DotSpacing(pages);
    Transform* point = dots->Find("ProcessPoint_N");
    for (int p = 0; p < pages; ++p) {
        const std::string name = "Dot" + std::to_string(p);
        // Dots are found by name, so a repeated call reuses them and adds just the ones still
        // lacking.
        if (!dots->Find(name))
            Ui::AddImage(name, dots, {kCentre, {0, 0}, {22, 22}}, Ui::CircleSprite(), kDot)->raycastTarget(false);
        dots->Find(name)->gameObject().GetComponent<RectTransform>()->anchoredPosition(
            {spacing * static_cast<float>(p), 0.0f});
    }
    for (int p = pages; Transform* extra = dots->Find("Dot" + std::to_string(p)); ++p)
        extra->gameObject().SetActive(false);
    // Dots created above became later siblings and would otherwise draw over the marker.
    if (point) point->SetAsLastSibling();
    // Dots run right from the row's origin, so the row goes back by half their span: three pages
    // put it one spacing left, with dots at -1, 0 and 1 spacings. The height stays as it was.
    if (auto* row = dots->gameObject().GetComponent<RectTransform>())
        row->anchoredPosition({-spacing * static_cast<float>(pages - 1) / 2.0f, row->anchoredPosition().y});
}

}  // namespace

void Build(Transform* canvas) {
    GameObject* object = &Ui::Node("ChallengeUI", canvas, Place::Stretch())->gameObject();
    Transform* content = &Ui::Node("Content", &object->transform(), Place::Stretch())->transform();
    Ui::AddImage("Veil", content, Place::Stretch(), Ui::WhiteSprite(), {0.05f, 0.07f, 0.12f, 0.55f});
    Transform* frame = &Ui::AddImage("ChallengeMain_N", content, {kCentre, {0, 205}, {680, 1000}},
                                     Ui::PanelSprite({1, 1, 1, 0.96f}, kInk, 40, 6))
                            ->transform();
    Ui::AddText("Title", frame, {kTop, {0, -60}, {500, 80}}, "挑战关卡", 56, kInk);
    Button* close =
        Ui::AddButton("CloseBtn_N", frame, {kTopRight, {-20, -20}, {80, 80}, {1, 1}}, Ui::ButtonSprite(kGrey));
    Ui::AddImage("Icon", &close->transform(), {kCentre, {0, 3}, {48, 48}}, Ui::IconSprite(Icon::Close, 64))
        ->raycastTarget(false);

    // The window takes the drags (its image catches presses between cells); the strip moves in it.
    Image* window = Ui::AddImage("Pages", frame, {kCentre, {0, -10}, kWindowSize},
                                 Ui::PanelSprite(kWell, {0, 0, 0, 0}, 24, 0));
    // Starts with page 0 in view, matching the offset that CellPosition removes.
    auto* strip = Ui::Node("CheckFrame_N", &window->transform(),
                           {kCentre, {ChallengeUI::kFirstPageX, 0}, {kWindowSize.x * 2, kWindowSize.y}});
    PageDots(frame);

    auto* panel = object->AddComponent<ChallengeUI>();
    panel->levelPicture = PictureOf;
    // The callbacks hold plain pointers to the strip and the dots. Both are descendants of the
    // panel's own object; keep them there so they do not go away before the panel.
    panel->makeCell = [strip](int index) { Cell(index, &strip->transform()); };
    // Must follow PageDots(frame), and the name must match the one used there: LayoutDots does not
    // test for a null row.
    Transform* dots = frame->Find("PageDots");
    panel->layoutDots = [dots](int pages) { LayoutDots(dots, pages); };
    window->gameObject().AddComponent<ChallengeDragPanel>()->challengeUI = panel;
    window->gameObject().AddComponent<PageWindow>()->strip = strip;
}

void ShowPage(int page) {
    // Opening comes first; if there is still no panel instance afterwards, the page request is
    // dropped.
    ChallengeUI::Open();
    if (ChallengeUI* panel = ChallengeUI::Instance()) panel->SettleOn(page);
}

}  // namespace ChallengeScreen
