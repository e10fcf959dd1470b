/*
 * Builds the skin shop's widget tree: a veil over the canvas and a framed card with a preview, a
 * two-column grid of skin cells, and the action and close buttons. A static table drives the grid,
 * and each entry's picture is drawn on first use, then shared by its cell and the preview. The
 * same pictures can be made ahead through a list of small jobs, so building the shop later finds
 * them ready. The price, preview name and action texts start empty, and SkinShopUI joins the root
 * last, when the widgets exist.
 */
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "layouts/GameScreens.h"
#include "layouts/MenuLayouts.h"
#include "layouts/SkinIds.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "screens/SkinShopUI.h"

namespace GameScreens {

namespace {

using namespace UiPalette;
const Color kCell{0.93f, 0.95f, 0.98f, 1.0f};

struct CellLook {
    int id;
    const char* name;
    IconArt::SkinLook look;
};

// Each skin's picture: a car in its paint and trim, or a lot on its ground under its sky.
const CellLook kCells[] = {
    {SkinIds::kClassicCars, "经典车辆", {false, {0.9f, 0.22f, 0.25f, 1}, {1, 1, 1, 1}}},
    {SkinIds::kRetroCars, "复古车辆", {false, {0.22f, 0.66f, 0.64f, 1}, {0.98f, 0.9f, 0.7f, 1}}},
    {SkinIds::kDayEnvironment, "晴天停车场", {true, {0.45f, 0.78f, 0.4f, 1}, {0.55f, 0.8f, 1.0f, 1}}},
    {SkinIds::kDuskEnvironment, "黄昏停车场", {true, {0.42f, 0.32f, 0.55f, 1}, {1.0f, 0.6f, 0.3f, 1}}},
};

// Drawn at the preview's size, so the larger preview, which shows the cell's sprite, stays sharp.
constexpr int kPictureWidth = 300;

// Drawn once in a run, like the other made sprites: a rebuilt shop reuses them.
std::shared_ptr<Sprite> Picture(const CellLook& cell) {
    static std::map<int, std::shared_ptr<Sprite>> drawn;
    // A reference into the map: a new id inserts a null entry, which the next line fills in place.
    // The id alone is the key, so two table entries with one id would share the first one's
    // picture.
    std::shared_ptr<Sprite>& sprite = drawn[cell.id];
    if (!sprite) sprite = Ui::PictureSprite(IconArt::SkinPicture(cell.look, kPictureWidth), cell.name);
    return sprite;
}

void Swatch(const std::string& name, Transform* parent, const Ui::Place& place, const CellLook& look) {
    Ui::AddImage(name, parent, place, Picture(look))->raycastTarget(false);
}

// The index runs row by row over two columns: index 3 gives x = -135 + 270 = 135 and y = -250.
// Cells are 250 by 230, which leaves gaps of 20 both ways.
void Cell(Transform* cells, const CellLook& look, int index) {
    const float x = -135.0f + 270.0f * static_cast<float>(index % 2);
    const float y = -250.0f * static_cast<float>(index / 2);
    Transform* cell =
        &Ui::Node(SkinShopUI::CellName(look.id), cells, {{0.5f, 1}, {x, y}, {250, 230}, {0.5f, 1}})->transform();
    // The cell's card is its button.
    Ui::AddButton("SkinButton_N", cell, Ui::Place::Stretch(),
                  Ui::PanelSprite(kCell, {0.8f, 0.84f, 0.9f, 1}, 24, 4));
    // 150 by 110 is half the preview's 300 by 220, so the shared picture keeps the same
    // proportions in both.
    Swatch("SkinImage_N", cell, {{0.5f, 1}, {0, -20}, {150, 110}, {0.5f, 1}}, look);
    Ui::AddText("Name", cell, {{0.5f, 0}, {0, 80}, {240, 40}}, look.name, 30, kInk);
    Ui::AddText("PriceText_N", cell, {{0.5f, 0}, {0, 35}, {240, 40}}, "", 30, kOrange);
    Ui::AddImage("OwnedMark_N", cell, {{1, 1}, {-10, -10}, {44, 44}, {1, 1}}, Ui::IconSprite(Icon::Star, 64))
        ->raycastTarget(false);
    Ui::AddImage("SelectedMark_N", cell, {{1, 1}, {-10, -10}, {50, 50}, {1, 1}},
                 Ui::PanelSprite(kGreen, {1, 1, 1, 1}, 25, 5))
        ->raycastTarget(false);
}

}  // namespace

std::vector<std::function<void()>> SkinPictureMakers() {
    std::vector<std::function<void()>> makers;
    // The entry is captured by reference, which stays valid after the return because kCells is a
    // static array.
    for (const CellLook& cell : kCells) makers.push_back([&cell] { Picture(cell); });
    return makers;
}

void SkinShop(Transform* canvas) {
    GameObject* object = &Ui::Node("SkinShopUI", canvas, Ui::Place::Stretch())->gameObject();
    Transform* content = &Ui::Node("Content", &object->transform(), Ui::Place::Stretch())->transform();
    Ui::AddImage("Veil", content, Ui::Place::Stretch(), Ui::WhiteSprite(), {0.05f, 0.07f, 0.12f, 0.55f});
    Transform* frame = &Ui::AddImage("ShopMain_N", content, {{0.5f, 0.5f}, {0, 0}, {640, 1240}},
                                     Ui::PanelSprite({1, 1, 1, 0.97f}, kInk, 40, 6))
                            ->transform();
    Ui::AddText("Title", frame, {{0.5f, 1}, {0, -60}, {560, 80}}, "皮肤商店", 56, kInk);
    Transform* preview = &Ui::Node("Preview", frame, {{0.5f, 1}, {0, -130}, {560, 300}, {0.5f, 1}})->transform();
    Ui::AddImage("PreviewImage_N", preview, {{0.5f, 1}, {0, 0}, {300, 220}, {0.5f, 1}}, Picture(kCells[0]))
        ->raycastTarget(false);
    Ui::AddText("PreviewName_N", preview, {{0.5f, 0}, {0, 30}, {500, 50}}, "", 40, kInk);
    Transform* cells = &Ui::Node("Cells", frame, {{0.5f, 1}, {0, -460}, {560, 480}, {0.5f, 1}})->transform();
    // The count has to match kCells. The second row ends at -250 - 230 = -480, exactly the height
    // of Cells.
    for (int i = 0; i < 4; ++i) Cell(cells, kCells[i], i);
    Button* action =
        Ui::AddCaptionButton("ActionButton_N", frame, {{0.5f, 0}, {0, 185}, {420, 110}}, "", kGreen, 40);
    // Child 0 is the text AddCaptionButton named Caption; the new name sets it apart from the
    // close button's caption.
    action->transform().GetChild(0)->gameObject().name("ActionText_N");
    Ui::AddCaptionButton("CloseShopButton_N", frame, {{0.5f, 0}, {0, 60}, {260, 96}}, "关闭", kBlue);
    object->AddComponent<SkinShopUI>();
}

}  // namespace GameScreens
