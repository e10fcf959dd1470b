/*
 * Builds the user-agreement screen out of code-made widgets and starts the scene that shows it.
 * Build registers the game scene and goes on to Open only when that succeeds; Open creates the
 * host bridge, then registers, loads and applies the first scene. The scene's builder lays out the
 * frame, text, read box, buttons and quit notice, and hands the widgets the panel needs to one
 * AgreementPnl before it becomes active. The sprite functions and face colours serve both the
 * widgets and Pictures.
 */
#include "scenes/FirstScene.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "scenes/AgreementText.h"
#include "scenes/HostBridge.h"
#include "screens/AgreementPnl.h"
#include "screens/AgreementTextView.h"

namespace {

using Ui::Place;

using namespace UiPalette;
const Color kSand{0.98f, 0.78f, 0.36f, 1.0f};
const Color kPaper{0.96f, 0.97f, 0.99f, 1.0f};

// At 44 units a line, 14 lines take 616 of the 720 units of height that the "Lines" label has.
constexpr int kVisibleLines = 14;
constexpr float kLineHeight = 44.0f;

// The agreement's pictures, each made in code on first use and kept by the builder's caches.
std::shared_ptr<Sprite> FrameSprite() { return Ui::PanelSprite({1, 1, 1, 0.97f}, kInk, 40, 6); }
std::shared_ptr<Sprite> PaperSprite() { return Ui::PanelSprite(kPaper, {0.85f, 0.88f, 0.93f, 1}, 20, 3); }
std::shared_ptr<Sprite> TrackSprite() { return Ui::PanelSprite({0.85f, 0.88f, 0.93f, 1}, {0, 0, 0, 0}, 5, 0); }
std::shared_ptr<Sprite> ThumbSprite() { return Ui::PanelSprite(kGrey, {0, 0, 0, 0}, 5, 0); }
std::shared_ptr<Sprite> ReadBoxSprite() { return Ui::PanelSprite({1, 1, 1, 1}, kInk, 10, 4); }
std::shared_ptr<Sprite> ReadTickSprite() { return Ui::PanelSprite(kGreen, {0, 0, 0, 0}, 8, 0); }
// Named once because the buttons and Pictures both use them: a face changed only at its button
// would leave Pictures making a sprite for the old colour.
const Color kDisagreeFace = kGrey;
const Color kAgreeFace = kGreen;
const Color kReadAgainFace = kBlue;

// Centred in its parent; the transform is returned so that callers hang their widgets under the
// frame.
Transform* Frame(const char* name, Transform* parent, Vector2 size) {
    return &Ui::AddImage(name, parent, {{0.5f, 0.5f}, {0, 0}, size}, FrameSprite())->transform();
}

// Lays the text area and the scroll track side by side: the area spans x -290 to 270 from the
// frame's centre line, the track 285 to 295. The track starts 10 units below the area's top and
// ends 10 above its bottom (740 of 760).
AgreementTextView* TextView(Transform* frame) {
    Image* area =
        Ui::AddImage("AgreementText", frame, {{0.5f, 1}, {-10, -140}, {560, 760}, {0.5f, 1}}, PaperSprite());
    auto* view = area->gameObject().AddComponent<AgreementTextView>();
    view->label = Ui::AddText("Lines", &area->transform(), {{0.5f, 0.5f}, {0, 0}, {520, 720}}, "", 30, kInk,
                              Alignment::UpperLeft);
    view->label->lineSpacing(1.1f);
    Image* track =
        Ui::AddImage("ScrollTrack", frame, {{0.5f, 1}, {290, -150}, {10, 740}, {0.5f, 1}}, TrackSprite());
    // Anchored at the track's top, so position 0 is the start of the text. At 160 units high in a
    // 740-unit track, it has 580 units to travel.
    view->thumb =
        Ui::AddImage("ScrollThumb", &track->transform(), {{0.5f, 1}, {0, 0}, {10, 160}, {0.5f, 1}}, ThumbSprite())
            ->gameObject()
            .GetComponent<RectTransform>();
    view->visibleLines = kVisibleLines;
    view->lineHeight = kLineHeight;
    // Set last, when the view already has its label, thumb and line measures.
    view->SetText(AgreementText::Body());
    return view;
}

// Places box and label from the frame's bottom-left corner: the box covers x 50 to 106 and the
// label starts at 125. The panel gets both the button and the tick object.
void ReadBox(Transform* frame, AgreementPnl& panel) {
    panel.readBox = Ui::AddButton("ReadBox", frame, {{0, 0}, {50, 230}, {56, 56}, {0, 0.5f}}, ReadBoxSprite());
    panel.readImage =
        &Ui::AddImage("ReadTick", &panel.readBox->transform(), {{0.5f, 0.5f}, {0, 0}, {40, 40}}, ReadTickSprite())
             ->gameObject();
    // The tick lies over the box it belongs to; without this, a tap on a shown tick would hit the
    // picture and not the button's own.
    panel.readImage->GetComponent<Image>()->raycastTarget(false);
    panel.readImage->SetActive(false);
    Ui::AddText("ReadLabel", frame, {{0, 0}, {125, 230}, {480, 60}, {0, 0.5f}}, "我已阅读并同意以上协议", 32, kInk,
                Alignment::MiddleLeft);
}

// Hangs directly under the canvas, beside the agreement frame and not inside it, so hiding the
// frame does not hide the notice. It starts hidden and also fills in the panel's readAgain button.
GameObject* QuitNotice(Transform* canvas, AgreementPnl& panel) {
    GameObject* notice = &Ui::Node("QuitNotice", canvas, Place::Stretch())->gameObject();
    Transform* frame = Frame("QuitFrame", &notice->transform(), {600, 460});
    Ui::AddText("QuitTitle", frame, {{0.5f, 1}, {0, -80}, {540, 70}}, "无法开始游戏", 48, kInk);
    Ui::AddText("QuitText", frame, {{0.5f, 0.5f}, {0, 20}, {540, 120}}, "需要同意用户协议与隐私政策\n才能开始游戏",
                34, kInk);
    panel.readAgain = Ui::AddCaptionButton("ReadAgainButton", frame, {{0.5f, 0}, {0, 70}, {320, 100}}, "重新阅读",
                                           kReadAgainFace, 40);
    notice->SetActive(false);
    return notice;
}

void BuildAgreement(bool canQuit) {
    Canvas* canvas = GameObject::Create("AgreementCanvas")->AddComponent<Canvas>();
    Transform* root = &canvas->transform();
    Ui::AddImage("Background", root, Place::Stretch(), Ui::WhiteSprite(), kSand);
    Ui::AddText("GameTitle", root, {{0.5f, 1}, {0, -90}, {700, 140}}, "挪车出库", 110, {0.95f, 0.45f, 0.1f, 1});

    // The panel component lives on an object of its own, outside the canvas, so deactivating the
    // frame it holds as selfPnl does not deactivate the panel itself.
    GameObject* object = GameObject::Create("AgreementPnl");
    object->SetActive(false);  // the fields are in place before the panel becomes active
    auto* panel = object->AddComponent<AgreementPnl>();
    GameObject* self = &Ui::Node("AgreementFrame", root, {{0.5f, 0.5f}, {0, -70}, {640, 1240}})->gameObject();
    Transform* frame = Frame("Frame", &self->transform(), {640, 1240});
    Ui::AddText("Title", frame, {{0.5f, 1}, {0, -70}, {580, 80}}, AgreementText::Title(), 48, kInk);
    TextView(frame);
    ReadBox(frame, *panel);
    panel->disagree = Ui::AddCaptionButton("DisagreeButton", frame, {{0.5f, 0}, {-140, 90}, {240, 100}}, "不同意",
                                           kDisagreeFace, 40);
    panel->agree =
        Ui::AddCaptionButton("AgreeButton", frame, {{0.5f, 0}, {140, 90}, {240, 100}}, "同意", kAgreeFace, 40);
    panel->selfPnl = self;
    panel->canQuit = canQuit;
    // Made after the agreement frame, as later siblings are drawn on top.
    panel->quitNotice = QuitNotice(root, *panel);
    object->SetActive(true);
}

}  // namespace

std::vector<std::function<std::shared_ptr<Sprite>()>> FirstScene::Pictures() {
    std::vector<std::function<std::shared_ptr<Sprite>()>> pictures = {
        Ui::WhiteSprite, FrameSprite, PaperSprite, TrackSprite, ThumbSprite, ReadBoxSprite, ReadTickSprite};
    // Each lambda copies its colour, since the loop variable is gone by the time a caller runs it.
    for (Color face : {kDisagreeFace, kAgreeFace, kReadAgainFace})
        pictures.push_back([face] { return Ui::ButtonSprite(face); });
    return pictures;
}

// On false neither the bridge nor the first scene has been made.
bool FirstScene::Build(const FirstSceneOptions& options) {
    if (!GameScene::Register(options.game)) return false;
    Open(options);
    return true;
}

void FirstScene::Open(const FirstSceneOptions& options) {
    HostBridge::Create(options.game.host);
    // Copied out of the options because the registered builder can outlive the reference.
    const bool canQuit = options.canQuit;
    SceneManager::RegisterScene(kName, [canQuit](Scene&) { BuildAgreement(canQuit); });
    SceneManager::LoadScene(kName);
    // Carries out the queued load here, so the scene stands when Open returns.
    SceneManager::ApplyPendingLoad();
}
