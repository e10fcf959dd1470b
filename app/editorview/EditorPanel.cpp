/*
 * Creates the editor's screen objects in code and collects raw pointers to those that need to be
 * reached afterwards. Build makes two canvases: a low one holding a clear, full-screen surface,
 * and a higher one on which the top bar, the bottom bar and the hidden confirmation are laid in
 * that order. Captioned and Field hold the recipes for a captioned button and an input box. No
 * click handler is attached here.
 */
#include "editorview/EditorPanel.h"

#include <string>

#include "editor/LevelEditorUI.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"

namespace {

using Ui::Place;

using namespace UiPalette;
const Color kBar{0.1f, 0.14f, 0.22f, 0.92f};

using namespace Ui::Anchor;
// Five columns of 136 with gaps of 10 and a left margin of 20 end at 740, inside the bar's 750. A
// wider button or a sixth column would run past the right edge.
constexpr float kButtonWidth = 136.0f;
constexpr float kButtonHeight = 84.0f;

// Places a button by column number instead of by coordinates. The optional label receives the
// caption's text object, for buttons whose wording has to be changed afterwards; with null the
// caption is still made but not handed back.
Button* Captioned(const std::string& name, Transform* bar, int column, float y, const std::string& caption,
                  Color face, Text** label = nullptr) {
    // The position given is the button's centre, hence the added half width: column 0 sits at 20 +
    // 68 = 88, column 4 at 20 + 584 + 68 = 672.
    const float x = 20.0f + (kButtonWidth + 10.0f) * static_cast<float>(column) + kButtonWidth * 0.5f;
    Button* button =
        Ui::AddButton(name, bar, {{0, 0}, {x, y}, {kButtonWidth, kButtonHeight}}, Ui::ButtonSprite(face));
    Text* text = Ui::AddText("Caption", &button->transform(), Place::Stretch(), caption, 32, kWhite);
    if (label) *label = text;
    return button;
}

// The input component shares an object with its background image, and the typed text is a child
// stretched over it. The limit counts characters and says nothing about digits, so whoever reads
// the field still has to parse it.
InputField* Field(const std::string& name, Transform* bar, float x, float y, float width, int limit) {
    Image* back = Ui::AddImage(name, bar, {{0, 0}, {x, y}, {width, kButtonHeight}},
                               Ui::PanelSprite({1, 1, 1, 0.96f}, kInk, 20, 3));
    InputField* field = back->gameObject().AddComponent<InputField>();
    field->characterLimit(limit);
    field->textComponent(Ui::AddText("Text", &back->transform(), Place::Stretch(), "", 34, kInk));
    return field;
}

void TopBar(EditorPanel& p, Transform* canvas) {
    // The pivot at the top middle makes the bar hang down from the screen's top edge. Its rows
    // therefore have negative heights; the last one, 40 high around -216, ends at -236 of 250.
    Transform* bar = &Ui::AddImage("EditorTopBar", canvas, {kTop, {0, 0}, {750, 250}, {0.5f, 1}},
                                   Ui::PanelSprite(kBar, {0, 0, 0, 0}, 0, 0))
                          ->transform();
    p.title = Ui::AddText("TitleText", bar, {kTop, {0, -36}, {720, 50}}, "关卡编辑器", 34, kWhite);
    p.verdict = Ui::AddText("VerdictText", bar, {kTop, {0, -92}, {720, 50}}, "", 28, kSoftWhite);
    // Two lines at most: a long reason is cut rather than run over the hint.
    p.message = Ui::AddText("MessageText", bar, {kTop, {0, -152}, {720, 64}}, "", 22, kOrange);
    p.message->verticalOverflow(VerticalWrapMode::Truncate);
    p.hint = Ui::AddText("HintText", bar, {kTop, {0, -216}, {720, 40}}, "", 24, kSoftWhite);
}

void BottomBar(EditorPanel& p, Transform* canvas) {
    Transform* bar = &Ui::AddImage("EditorBottomBar", canvas, {kBottom, {0, 0}, {750, 330}, {0.5f, 0}},
                                   Ui::PanelSprite(kBar, {0, 0, 0, 0}, 0, 0))
                          ->transform();
    // Row centres measured from the bar's bottom edge. They are 105 apart, so buttons 84 high
    // leave 21 between rows, and the top row reaches 270 + 42 = 312 of the bar's 330.
    constexpr float kRow1 = 270.0f, kRow2 = 165.0f, kRow3 = 60.0f;
    Ui::AddText("WidthCaption", bar, {{0, 0}, {40, kRow1}, {50, 60}}, "宽", 30, kSoftWhite);
    p.width = Field("WidthField", bar, 110, kRow1, 90, 3);
    Ui::AddText("HeightCaption", bar, {{0, 0}, {180, kRow1}, {50, 60}}, "高", 30, kSoftWhite);
    p.height = Field("HeightField", bar, 250, kRow1, 90, 3);
    // The first row mixes captions, fields and buttons of different widths, so its positions are
    // set by hand rather than by column. Widening one item means moving its neighbours: this
    // button covers 305 to 435, and the next caption begins at 435.
    p.resize =
        Ui::AddButton("ResizeButton", bar, {{0, 0}, {370, kRow1}, {130, kButtonHeight}}, Ui::ButtonSprite(kBlue));
    Ui::AddText("Caption", &p.resize->transform(), Place::Stretch(), "改尺寸", 32, kWhite);
    Ui::AddText("LevelIdCaption", bar, {{0, 0}, {475, kRow1}, {80, 60}}, "关卡", 30, kSoftWhite);
    p.levelId = Field("LevelIdField", bar, 570, kRow1, 110, 9);
    p.save =
        Ui::AddButton("SaveButton", bar, {{0, 0}, {685, kRow1}, {110, kButtonHeight}}, Ui::ButtonSprite(kGreen));
    Ui::AddText("Caption", &p.save->transform(), Place::Stretch(), "保存", 32, kWhite);

    p.rotate = Captioned("RotateButton", bar, 0, kRow2, "旋转", kBlue);
    p.remove = Captioned("DeleteButton", bar, 1, kRow2, "删除", kOrange);
    p.multiSelect = Captioned("MultiSelectButton", bar, 2, kRow2, "多选", kGrey, &p.multiSelectCaption);
    p.undo = Captioned("UndoButton", bar, 3, kRow2, "撤销", kGrey);
    p.redo = Captioned("RedoButton", bar, 4, kRow2, "重做", kGrey);
    p.order = Captioned("OrderButton", bar, 0, kRow3, "出车顺序", kGrey, &p.orderCaption);
    p.generate = Captioned("GenerateButton", bar, 1, kRow3, "生成", kBlue);
    p.play = Captioned("PlayButton", bar, 2, kRow3, "试玩", kGreen);
}

void Confirmation(EditorPanel& p, Transform* canvas) {
    // The veil covers the whole canvas and is the parent of the frame and both answers, so
    // switching this one object on or off shows or hides the complete question.
    Image* veil =
        Ui::AddImage("ConfirmVeil", canvas, Place::Stretch(), Ui::WhiteSprite(), {0.05f, 0.07f, 0.12f, 0.6f});
    p.confirm = &veil->gameObject();
    Transform* frame = &Ui::AddImage("ConfirmFrame", &veil->transform(), {{0.5f, 0.5f}, {0, 0}, {640, 360}},
                                     Ui::PanelSprite({1, 1, 1, 0.97f}, kInk, 40, 6))
                            ->transform();
    p.confirmText = Ui::AddText("ConfirmText", frame, {{0.5f, 1}, {0, -110}, {580, 160}}, "", 30, kInk);
    p.confirmYes =
        Ui::AddButton("ConfirmYes", frame, {{0.5f, 0}, {-130, 80}, {220, 90}}, Ui::ButtonSprite(kOrange));
    Ui::AddText("Caption", &p.confirmYes->transform(), Place::Stretch(), "覆盖", 34, kWhite);
    p.confirmNo = Ui::AddButton("ConfirmNo", frame, {{0.5f, 0}, {130, 80}, {220, 90}}, Ui::ButtonSprite(kGrey));
    Ui::AddText("Caption", &p.confirmNo->transform(), Place::Stretch(), "取消", 34, kWhite);
    // Starts hidden; the question text is still empty and has to be filled in before the veil is
    // shown.
    p.confirm->SetActive(false);
}

}  // namespace

EditorPanel EditorPanel::Build() {
    EditorPanel p;
    Canvas* board = Ui::ScreenCanvas("EditorBoardCanvas", 0);
    // Fully transparent and without a sprite, since it exists to receive the pointer and not to be
    // seen. The scene builder attaches the EditorController to this object.
    p.surface =
        &Ui::AddImage("EditorSurface", &board->transform(), Place::Stretch(), nullptr, {0, 0, 0, 0})->gameObject();
    // Order 10 against the board's 0 places the bars and the confirmation above the surface.
    Transform* canvas = &Ui::ScreenCanvas("EditorCanvas", 10)->transform();
    TopBar(p, canvas);
    BottomBar(p, canvas);
    Confirmation(p, canvas);
    canvas->gameObject().AddComponent<LevelEditorUI>();
    return p;
}
