/*
 * Builds the game's screens in code: one canvas for the board's touch surface, another for the
 * panels, stacked in the order they are created. A panel such as Win follows a fixed path:
 * MakePanel creates an object with a content node, the builder hangs named widgets under the
 * content, and the panel's component is added once they exist. Home works differently, filling in
 * GameUIController's fields while its object is switched off. Labels drawn on fading images get a
 * FollowParentAlpha, which copies the image's alpha to the text. Build returns the board's touch
 * handler to its caller.
 */
#include "layouts/GameScreens.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "layouts/ChallengeScreen.h"
#include "layouts/HudScreen.h"
#include "layouts/LuckyBoxScreen.h"
#include "layouts/MenuLayouts.h"
#include "layouts/RankScreen.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "progression/LackOfStrengthUI.h"
#include "progression/LoseGameUI.h"
#include "progression/StrengthUI.h"
#include "progression/TipUI.h"
#include "progression/TutorialUI.h"
#include "progression/WinGameUI.h"
#include "puzzle/UITouchHandler.h"
#include "screens/GameUIController.h"
#include "screens/LoadingUI.h"
#include "screens/SettingUI.h"
#include "screens/UIController.h"
#include "ui/UIManager.h"

namespace GameScreens {

namespace {

using Ui::Place;

using namespace UiPalette;

using namespace Ui::Anchor;

// Labels drawn on images fade with them (the panels fade images only).
class FollowParentAlpha : public Behaviour {
protected:
    // Only the direct parent is looked at, so a label sitting on a button takes the button's alpha
    // and not that of the frame behind it. Without an image on the parent the label is left alone.
    // Where there is one, an alpha set on the label itself is overwritten at the next late update.
    void LateUpdate() override {
        Transform* parent = transform().parent();
        const Image* image = parent ? parent->gameObject().GetComponent<Image>() : nullptr;
        if (auto* label = gameObject().GetComponent<Text>(); label && image) label->alpha(image->alpha());
    }
};

// The object carries the panel component; the content node holds the widgets and is the part shown
// or closed. Both pointers are plain references into the canvas's tree.
struct Panel {
    GameObject* object;
    Transform* content;
};

// A panel object stretched over the screen with its content child; the panel component is added by the
// caller once the content is built. The content stays active: the panel's Init registers the widgets that
// are active when it runs (at Start) and then shows or closes the panel itself.
Panel MakePanel(const char* name, Transform* canvas) {
    GameObject* object = &Ui::Node(name, canvas, Place::Stretch())->gameObject();
    Transform* content = &Ui::Node("Content", &object->transform(), Place::Stretch())->transform();
    return {object, content};
}

Text* Label(const std::string& name, Transform* parent, const Place& place, const std::string& text, int size,
            Color color = kWhite, Alignment alignment = Alignment::MiddleCenter) {
    return Ui::AddText(name, parent, place, text, size, color, alignment);
}

Button* CaptionButton(const std::string& name, Transform* parent, const Place& place, const std::string& caption,
                      Color face, int size = 44) {
    return Ui::AddCaptionButton(name, parent, place, caption, face, size);
}

// The position is an offset from the screen's centre; Win and Lose use it to sit 105 higher than
// the other framed panels.
Transform* Frame(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {0, 0}) {
    return &Ui::AddImage(name, parent, {kCentre, position, size}, Ui::PanelSprite({1, 1, 1, 0.96f}, kInk, 40, 6))
                ->transform();
}

// The labels of a frame that fades in and out fade with the image they are drawn on.
void FadeLabelsWithFrame(Transform* frame) {
    // Covers the labels that exist at this moment, inactive ones included, so call it after the
    // last label or captioned button has been added to the frame.
    for (Text* label : frame->gameObject().GetComponentsInChildren<Text>(true))
        label->gameObject().AddComponent<FollowParentAlpha>();
}

// A dim veil over the board behind a modal panel; it also keeps touches off the board.
void Veil(Transform* content) {
    Ui::AddImage("Veil", content, Place::Stretch(), Ui::WhiteSprite(), {0.05f, 0.07f, 0.12f, 0.55f});
}

// The top of the screen holds two rows in the 184 px the level framing leaves free: stamina, level label and
// coins; then steps, the settings button and time.
constexpr float kRowA = -16.0f;
// Measured down from the top edge: a 76 high pill at kRowA covers 16 to 92, and the 78 high
// settings button here covers 100 to 178, which leaves both rows within the 184.
constexpr float kRowB = -100.0f;
// The home screen's bottom row of buttons (challenge, shop, rank), clear of the banner's strip.
constexpr float kMenuRowY = Ui::kBannerSafeBottom + 66.0f;

// A dark rounded pill at a top corner.
Transform* Pill(const char* name, Transform* parent, Vector2 corner, float x, float y, Vector2 size) {
    // With the pivot on the same corner as the anchor, x and y are the gap between the two
    // corners. A pill at the right therefore needs a negative x, as in Home's -20, and changing
    // its width does not move it off its margin.
    const Vector2 pivot = corner;
    return &Ui::AddImage(name, parent, {corner, {x, y}, size, pivot}, Ui::PanelSprite(kPill, {0, 0, 0, 0}, 38, 0))
                ->transform();
}

void Stamina(Transform* canvas) {
    Panel panel = MakePanel("StrengthUI", canvas);
    Transform* pill = Pill("StrengthPill", panel.content, kTopLeft, 20, kRowA, {250, 76});
    Ui::AddImage("StrengthIcon", pill, {{0, 0.5f}, {40, 0}, {56, 56}}, Ui::IconSprite(Icon::Stamina, 64))
        ->raycastTarget(false);
    // Two lines share the pill's height: the count above the middle, the smaller restore time
    // below it. Both start empty and are filled at run time.
    Label("StrengthText_N", pill, {kCentre, {-8, 10}, {120, 44}}, "", 34);
    Label("RestoreStrengthTimeText_N", pill, {kCentre, {-8, -20}, {120, 26}}, "", 22, {0.8f, 0.86f, 1, 1});
    // The coin count sits exactly on the home screen's coin label, which shows the same balance.
    Transform* coins =
        &Ui::Node("StrengthCoins", panel.content, {kTopRight, {-20, kRowA}, {230, 76}, kTopRight})->transform();
    // The place, size and font size repeat those of CoinsPill and CoinsAmountText_N in Home.
    // Change them together, or two slightly shifted numbers appear when both are visible. No plate
    // is drawn here because Home's pill already supplies it.
    Label("coinText_N", coins, {kCentre, {24, 0}, {150, 56}}, "", 36);
    Button* video = Ui::AddButton("RestoreStrengthByWatchADButton_N", pill, {{1, 0.5f}, {-38, 0}, {60, 60}},
                                  Ui::ButtonSprite(kOrange));
    Ui::AddImage("Icon", &video->transform(), {kCentre, {0, 2}, {40, 40}}, Ui::IconSprite(Icon::Video, 64))
        ->raycastTarget(false);
    panel.object->AddComponent<StrengthUI>();
}

void Loading(Transform* canvas) {
    Panel panel = MakePanel("LoadingUI", canvas);
    Transform* c = panel.content;
    // Fully opaque and first in the content, so it hides the screens behind while the title, bar
    // and notices draw on top of it.
    Ui::AddImage("BGImage_N", c, Place::Stretch(), Ui::WhiteSprite(), {0.98f, 0.78f, 0.36f, 1});
    Transform* title = &Ui::AddImage("TitleImage_N", c, {kCentre, {0, 260}, {620, 300}},
                                     Ui::PanelSprite({1, 1, 1, 0.95f}, {0.95f, 0.6f, 0.2f, 1}, 40, 8))
                            ->transform();
    Label("TitleText", title, {kCentre, {0, 30}, {600, 160}}, "挪车出库", 120, {0.95f, 0.45f, 0.1f, 1})
        ->gameObject()
        .AddComponent<FollowParentAlpha>();
    Label("TitleLine", title, {kCentre, {0, -85}, {600, 60}}, "把所有车辆开出停车场", 40, kInk)
        ->gameObject()
        .AddComponent<FollowParentAlpha>();
    Ui::AddImage("LoadingBarImage_N", c, {kBottom, {0, 380}, {560, 44}},
                 Ui::PanelSprite(kPill, {0, 0, 0, 0}, 22, 0));
    Image* bar = Ui::AddImage("LoadingImage_N", c, {kBottom, {0, 386}, {548, 32}}, Ui::WhiteSprite(), kGreen);
    // A Filled image draws just the share given by fillAmount, from 0 to 1, so the bar grows by
    // changing that number instead of the width. It starts empty.
    bar->type(ImageType::Filled);
    bar->fillMethod(FillMethod::Horizontal);
    bar->fillAmount(0.0f);
    Transform* tips = &Ui::AddImage("TipsImage_N", c, {kBottom, {0, 300}, {560, 60}},
                                    Ui::PanelSprite({1, 1, 1, 0.6f}, {0, 0, 0, 0}, 30, 0))
                           ->transform();
    Label("TipsText", tips, Place::Stretch(), "拖动车辆，让它们依次驶出停车场", 30, kInk)
        ->gameObject()
        .AddComponent<FollowParentAlpha>();
    Transform* age = &Ui::AddImage("8ageImage_N", c, {kTopLeft, {30, -30}, {110, 130}, {0, 1}},
                                   Ui::PanelSprite({0.2f, 0.7f, 0.35f, 1}, kWhite, 16, 4))
                          ->transform();
    Label("AgeText", age, Place::Stretch(), "8+", 54)->gameObject().AddComponent<FollowParentAlpha>();
    // This text hangs on the content node, which is given no image here, so a FollowParentAlpha
    // would find nothing to copy; unlike the labels above it gets none.
    Label("RightText_N", c, {kBottom, {0, Ui::kBannerSafeBottom + 56}, {700, 90}},
          "健康游戏忠告：抵制不良游戏，拒绝盗版游戏。\n适度游戏益脑，沉迷游戏伤身。", 24, kInk);
    panel.object->AddComponent<LoadingUI>();
}

void Home(Transform* canvas) {
    GameObject* root = &Ui::Node("UIController", canvas, Place::Stretch())->gameObject();
    GameObject* home = &Ui::Node("GameUIController", &root->transform(), Place::Stretch())->gameObject();
    Transform* h = &home->transform();
    // While the object is inactive the added component does not wake. Every field has to be
    // assigned between here and the SetActive(true) below; one set later would still be empty when
    // GameUIController wakes.
    home->SetActive(false);  // the home canvas takes its buttons before it wakes
    auto* ui = home->AddComponent<GameUIController>();
    ui->mainPlayButton =
        CaptionButton("MainPlayButton_N", h, {kBottom, {0, kMenuRowY + 160}, {420, 140}}, "开始游戏", kGreen, 60);
    // The three buttons are 190 wide at centres 210 apart, which leaves gaps of 20.
    ui->challengeButton =
        CaptionButton("ChallengeButton_N", h, {kBottom, {-210, kMenuRowY}, {190, 110}}, "挑战", kOrange);
    ui->shopButton = CaptionButton("ShopButton_N", h, {kBottom, {0, kMenuRowY}, {190, 110}}, "商店", kBlue);
    ui->rankButton = CaptionButton("RankButton_N", h, {kBottom, {210, kMenuRowY}, {190, 110}}, "排行", kGrey);
    ui->settingButton =
        Ui::AddButton("SettingButton_N", h, {kTop, {0, kRowB}, {78, 78}, {0.5f, 1}}, Ui::ButtonSprite(kGrey));
    ui->settingButtonImage = Ui::AddImage("Icon", &ui->settingButton->transform(), {kCentre, {0, 3}, {54, 54}},
                                          Ui::IconSprite(Icon::Settings, 64));
    // The icon lies over its button, so it must not take the pointer itself.
    ui->settingButtonImage->raycastTarget(false);
    // Runs before the home object is switched back on, so what it adds is also in place when the
    // component wakes.
    HomeExtras(*ui, h);
    // The level label has its plate on its own object, under its text, so the two show and hide together.
    Image* levelPlate = Ui::AddImage("LevelText_N", h, {kTop, {0, kRowA}, {204, 76}, {0.5f, 1}},
                                     Ui::PanelSprite(kPill, {0, 0, 0, 0}, 38, 0));
    levelPlate->raycastTarget(false);
    // The text component shares the plate's object, so the name LevelText_N finds both, and text
    // settings have to be made on the component directly instead of through Label.
    ui->levelText = levelPlate->gameObject().AddComponent<Text>();
    ui->levelText->fontSize(36);
    ui->levelText->color(kWhite);
    ui->levelText->alignment(Alignment::MiddleCenter);
    // Hides the plate along with the text until the level label is switched on.
    ui->levelText->gameObject().SetActive(false);
    Transform* coins = Pill("CoinsPill", h, kTopRight, -20, kRowA, {230, 76});
    Ui::AddImage("CoinIcon", coins, {{0, 0.5f}, {40, 0}, {56, 56}}, Ui::IconSprite(Icon::Coin, 64))
        ->raycastTarget(false);
    ui->coinsAmountText = Label("CoinsAmountText_N", coins, {kCentre, {24, 0}, {150, 56}}, "0", 36);
    home->SetActive(true);
    // Added after the home object is active again, so GameUIController is already set up when the
    // controller receives it.
    UIController* controller = root->AddComponent<UIController>();
    controller->gameUI = ui;
    BlackFade(*controller);
}

void Settings(Transform* canvas) {
    Panel panel = MakePanel("SettingUI", canvas);
    Veil(panel.content);
    Transform* frame = Frame("SettingPanel_N", panel.content, {600, 780});
    Label("Title", frame, {kTop, {0, -70}, {500, 80}}, "设置", 56, kInk);
    // Parallel arrays: rows holds the caption the player sees, names the stem of the object names.
    // Entry i of both must describe the same switch, for instance BGMLabel, BGMSliderImage_N and
    // BGMSliderButton_N for the first.
    const char* rows[] = {"音乐", "音效", "振动"};
    const char* names[] = {"BGM", "SoundEffect", "Vibrate"};
    for (int i = 0; i < 3; ++i) {
        // The rows lie at -170, -280 and -390 from the frame's top.
        const float y = -170.0f - 110.0f * i;
        Label(std::string(names[i]) + "Label", frame, {kTop, {-120, y}, {200, 60}}, rows[i], 44, kInk);
        // The track is a button too: a tap anywhere on the switch flips it.
        Button* track = Ui::AddButton(std::string(names[i]) + "SliderImage_N", frame, {kTop, {120, y}, {200, 70}},
                                      Ui::PanelSprite(kGreen, {0, 0, 0, 0}, 35, 0));
        SwitchKnob(std::string(names[i]) + "SliderButton_N", &track->transform());
    }
    CaptionButton("CloseSettingButton_N", frame, {kBottom, {0, 60}, {240, 96}}, "关闭", kBlue);
    // This pair stands on its own row above the close button, 220 wide at 140 either side of the
    // middle, so 60 stays free between them.
    CaptionButton("ExitGameButton_N", frame, {kBottom, {-140, 180}, {220, 90}}, "返回主页", kOrange, 38);
    CaptionButton("ReplayGameButton_N", frame, {kBottom, {140, 180}, {220, 90}}, "重新开始", kGreen, 38);
    SettingUI* settings = panel.object->AddComponent<SettingUI>();
    settings->homeFrameSize = {600, 640};
    // The same size that the frame is built with above; change both together. The other size is
    // 140 shorter, at equal width.
    settings->levelFrameSize = {600, 780};
    SwitchSprites(*settings);
}

// Caption and value meet around the frame's middle: the caption's box ends at -125 + 110 = -15
// with right-aligned text, the value's starts at 15 with left-aligned text. Longer values grow to
// the right without moving the caption. The plain name belongs to the value, the caption gets a
// suffix.
void ResultText(const char* caption, const char* name, Transform* frame, float y, const char* initial) {
    Label(std::string(name) + "Caption", frame, {kCentre, {-125, y}, {220, 60}}, caption, 40, kInk,
          Alignment::MiddleRight);
    Label(name, frame, {kCentre, {125, y}, {220, 60}}, initial, 48, kOrange, Alignment::MiddleLeft);
}

// The coin count of a result screen: its coin icon and the amount.
void CoinAmount(Transform* frame, float y) {
    // Win and Lose both call this, so these two names occur twice on the canvas, and a search for
    // them has to start from the right panel. The icon ends at -48 and the amount's box starts at
    // -50, so the digits follow the icon directly, whatever their number.
    Ui::AddImage("GetCoinAmountImage_N", frame, {kCentre, {-90, y}, {84, 84}}, Ui::IconSprite(Icon::Coin))
        ->raycastTarget(false);
    Label("GetCoinAmountText_N", frame, {kCentre, {60, y}, {220, 80}}, "0", 60, kOrange, Alignment::MiddleLeft);
}

void Win(Transform* canvas) {
    Panel panel = MakePanel("WinGameUI", canvas);
    Veil(panel.content);
    Transform* frame = Frame("WinGameMain_N", panel.content, {620, 800}, {0, 105});
    Label("Title", frame, {kTop, {0, -80}, {560, 100}}, "恭喜过关", 72, {0.95f, 0.45f, 0.1f, 1});
    CoinAmount(frame, 190);
    ResultText("用时", "TimeCountDownText_N", frame, 90, "0:00");
    ResultText("步数", "StepRemainText_N", frame, 10, "0");
    // Empty at first, so the line takes its place in the layout without showing anything.
    Label("BestText_N", frame, {kCentre, {0, -60}, {560, 50}}, "", 32, kGrey);
    CaptionButton("GetMulCoinButton_N", frame, {kBottom, {0, 200}, {420, 110}}, "看视频 5倍金币", kOrange, 40);
    // This button and ReturnHomeButton_N below share one place, so just one of them can be shown
    // at a time. With both active, the later one would cover this one and take its taps.
    CaptionButton("NextLvButton_N", frame, {kBottom, {-130, 70}, {240, 100}}, "下一关", kGreen);
    CaptionButton("ReturnHomeButton_N", frame, {kBottom, {-130, 70}, {240, 100}}, "返回主页", kBlue);
    Button* share = CaptionButton("ShareButton_N", frame, {kBottom, {140, 70}, {220, 100}}, "分享", kGrey);
    // Placed after the last button so that the captions on the buttons are included.
    FadeLabelsWithFrame(frame);
    auto* ui = panel.object->AddComponent<WinGameUI>();
    ui->usedMulButtonSprite = Ui::ButtonSprite(kGrey);
    // The share button is wired here by hand; the other buttons get no handler in this function.
    // The lambda keeps a plain pointer to the panel, which sits on an ancestor of the button.
    share->onClick().Add([ui] { ui->ShareButtonEvent(); });
}

void Lose(Transform* canvas) {
    Panel panel = MakePanel("LoseGameUI", canvas);
    Veil(panel.content);
    Transform* frame = Frame("LoseGameMain_N", panel.content, {620, 700}, {0, 105});
    // Starts with the challenge caption from LoseGameUI, so the wording is kept in one place.
    Label("LoseTitleText_N", frame, {kTop, {0, -80}, {560, 100}}, LoseGameUI::kChallengeTitle, 72, kInk);
    CoinAmount(frame, 130);
    CaptionButton("GetMulCoinButton_N", frame, {kBottom, {0, 190}, {420, 110}}, "看视频 5倍金币", kOrange, 40);
    // As on the win screen, this button and ReturnHomeButton_N occupy the same spot and must not
    // be active together.
    CaptionButton("AgainButton_N", frame, {kBottom, {-130, 60}, {240, 100}}, "再来一次", kGreen);
    CaptionButton("ReturnHomeButton_N", frame, {kBottom, {-130, 60}, {240, 100}}, "返回主页", kBlue);
    Button* share = CaptionButton("ShareButton_N", frame, {kBottom, {140, 60}, {220, 100}}, "分享", kGrey);
    // The pivot {1, 1} keeps the whole button inside the frame, 20 from its top and right edges.
    CaptionButton("BackHomeButton_N", frame, {kTopRight, {-20, -20}, {80, 80}, {1, 1}}, "×", kGrey, 48);
    FadeLabelsWithFrame(frame);
    auto* ui = panel.object->AddComponent<LoseGameUI>();
    ui->usedMulButtonSprite = Ui::ButtonSprite(kGrey);
    share->onClick().Add([ui] { ui->ShareButtonEvent(); });
}

void LackOfStrength(Transform* canvas) {
    Panel panel = MakePanel("LackOfStrengthUI", canvas);
    Veil(panel.content);
    Transform* frame = Frame("LackOfStrengthMain_N", panel.content, {620, 640});
    Label("Title", frame, {kTop, {0, -80}, {560, 100}}, "体力不足", 72, kInk);
    Ui::AddImage("StrengthIcon", frame, {kCentre, {0, 90}, {150, 150}}, Ui::IconSprite(Icon::Stamina))
        ->raycastTarget(false);
    // The amount is part of the fixed text and does not follow a change of the reward.
    Label("Hint", frame, {kCentre, {0, -30}, {560, 60}}, "看视频可领取10点体力", 40, kInk);
    Button* video = CaptionButton("GetStrengthByADButton_N", frame, {kBottom, {0, 170}, {420, 110}},
                                  "看视频领体力", kOrange, 42);
    // Anchored to the button's left edge, so it stays beside the caption if the button is made
    // wider.
    Ui::AddImage("Icon", &video->transform(), {{0, 0.5f}, {50, 0}, {56, 56}}, Ui::IconSprite(Icon::Video, 64))
        ->raycastTarget(false);
    CaptionButton("ForgetStrengthButton_N", frame, {kBottom, {0, 55}, {280, 90}}, "不用了", kGrey, 38);
    panel.object->AddComponent<LackOfStrengthUI>();
}

void Tip(Transform* canvas) {
    Panel panel = MakePanel("TipUI", canvas);
    Transform* frame = &Ui::AddImage("TipFrame_N", panel.content, {kTop, {0, -230}, {620, 90}},
                                     Ui::PanelSprite({1, 1, 1, 0.9f}, kOrange, 40, 5))
                            ->transform();
    // There is no veil here, and the frame and its glow let the pointer through, so neither of
    // them takes touches meant for the board.
    frame->gameObject().GetComponent<Image>()->raycastTarget(false);
    Ui::AddImage("guangDI", frame, {kCentre, {0, 0}, {660, 130}},
                 Ui::PanelSprite({1, 0.85f, 0.4f, 0.45f}, {0, 0, 0, 0}, 60, 0))
        ->raycastTarget(false);
    Transform* labels = &Ui::Node("labels", frame, Place::Stretch())->transform();
    // The sentence is cut into three labels so each part can be placed by itself; words and xs are
    // read by the same index, so keep them equally long.
    const char* words[] = {"提示：", "先移走", "挡路的车"};
    const float xs[] = {-190.0f, -20.0f, 170.0f};
    for (int i = 0; i < 3; ++i)
        Label("Label" + std::to_string(i), labels, {kCentre, {xs[i], 0}, {180, 80}}, words[i], 36, kInk);
    panel.object->AddComponent<TipUI>();
}

void Tutorial(Transform* canvas) {
    Panel panel = MakePanel("TutorialUI", canvas);
    // The hand group covers the screen so the hand's place is the bright car's point on it.
    Transform* group = &Ui::Node("DragCarTutorial_S", panel.content, Place::Stretch())->transform();
    // The hand node's centre is the point the fingertip touches; the hand hangs below it. Resting, the finger
    // hovers just above the point; pressing, it touches it, a little smaller, inside a ring.
    Transform* hand = &Ui::Node("DragCarTutorialHand_N", group, {kCentre, {0, 0}, {120, 120}})->transform();
    constexpr float kHandSize = 150.0f;
    // kHandTip is the fingertip's place in the picture, from its centre, as a fraction of the
    // size. Shifting by its negative puts the tip on the node's centre: a tip 0.4 of the size
    // above the middle would move a 150 picture down by 60.
    const Vector2 tipToCentre = -IconArt::kHandTip * kHandSize;
    Ui::AddImage("Resting", hand, {kCentre, tipToCentre + Vector2(0, 16), {kHandSize, kHandSize}},
                 Ui::IconSprite(Icon::Hand, 160))
        ->raycastTarget(false);
    // Ring and smaller hand share this node, so one switch shows or hides the pressed state.
    Transform* pressing = &Ui::Node("Pressing", hand, Place::Stretch())->transform();
    Ui::AddImage("Ring", pressing, {kCentre, {0, 0}, {96, 96}}, Ui::CircleSprite(), {1, 1, 1, 0.45f})
        ->raycastTarget(false);
    // Offset and size shrink by the same 0.92, to a picture of 138. Scaling the size alone would
    // pull the fingertip off the point, because the tip's distance from the centre shrinks with
    // the picture.
    Ui::AddImage("Hand", pressing, {kCentre, tipToCentre * 0.92f, Vector2(kHandSize * 0.92f)},
                 Ui::IconSprite(Icon::Hand, 160))
        ->raycastTarget(false);
    panel.object->AddComponent<TutorialUI>();
}

UITouchHandler* BoardSurface() {
    Canvas* board = Ui::ScreenCanvas("BoardCanvas", kBoardSortingOrder);
    // Without a sprite and with zero alpha the image shows nothing; it is there as the full-screen
    // target that lets UITouchHandler receive touches. Its own canvas lets the sorting order
    // settle who comes first, board or panels.
    Image* surface = Ui::AddImage("TouchSurface", &board->transform(), Place::Stretch(), nullptr, {0, 0, 0, 0});
    return surface->gameObject().AddComponent<UITouchHandler>();
}

}  // namespace

UITouchHandler* Build() {
    // A manager that already exists is kept, so building the screens does not add a second one. It
    // is in place before the first panel is created.
    if (!UIManager::Instance()) GameObject::Create("UIManager")->AddComponent<UIManager>();
    UITouchHandler* board = BoardSurface();
    Transform* canvas = &Ui::ScreenCanvas("UICanvas", kPanelSortingOrder)->transform();
    // Later screens draw over earlier ones and take the pointer first: the top rows of the home screen, the
    // strip and the stamina bar come first, so every modal after them (a level's offers, the challenge map,
    // the rank panel, the result screens) dims and blocks them too.
    Home(canvas);
    SettingsStrip(canvas);
    Stamina(canvas);
    HudScreen::Build(canvas);
    ChallengeScreen::Build(canvas);
    RankScreen::Build(canvas);
    Tip(canvas);
    Tutorial(canvas);
    Win(canvas);
    Lose(canvas);
    LackOfStrength(canvas);
    // Takes no canvas, so its place in this list does not set its depth among the panels the way
    // it does for the calls around it.
    LuckyBoxScreen::Build();
    Settings(canvas);
    SkinShop(canvas);
    // Last of the panels on this canvas, so its opaque background covers the others while loading
    // is shown. A panel added to the canvas after it would show through on top.
    Loading(canvas);
    Toasts();
    return board;
}

}  // namespace GameScreens
