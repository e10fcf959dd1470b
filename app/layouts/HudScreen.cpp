#include "layouts/HudScreen.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "props/GameStatesUI.h"
#include "props/LevelHint.h"
#include "props/PropTargetHighlight.h"

namespace HudScreen {

namespace {

using Ui::Place;

using namespace UiPalette;
const Color kRed{0.92f, 0.3f, 0.26f, 1.0f};

using namespace Ui::Anchor;
// The second row of the top band, under the stamina and coin row.
constexpr float kValueRow = -100.0f;

const char* const kPropNames[GameStatesUI::kPropCount] = {"加步数", "移走车", "加时间", "缩短车", "透明车"};
const char* const kOfferTitles[GameStatesUI::kPropCount] = {"步数用完了", "移走车辆", "时间到了", "缩短长车",
                                                            "透明车辆"};

// An offer frame fades its images only; its labels follow the frame's own alpha, and a faded-out frame lets
// touches through to what lies under it.
class OfferFrameLook : public Behaviour {
protected:
    void LateUpdate() override {
        const Image* frame = gameObject().GetComponent<Image>();
        if (!frame) return;
        const float alpha = frame->alpha();
        // Only while the frame fades: a steady frame walks nothing.
        if (alpha == shownAlpha_) return;
        shownAlpha_ = alpha;
        for (Text* label : gameObject().GetComponentsInChildren<Text>(true)) label->alpha(alpha);
        if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
            group->blocksRaycasts(alpha > 0.5f);
            group->interactable(alpha > 0.5f);
        }
    }

private:
    float shownAlpha_ = -1.0f;
};

Text* Label(const std::string& name, Transform* parent, const Place& place, const std::string& text, int size,
            Color color = kWhite) {
    return Ui::AddText(name, parent, place, text, size, color);
}

Transform* Pill(const char* name, Transform* parent, Vector2 corner, float x, Vector2 size) {
    return &Ui::AddImage(name, parent, {corner, {x, kValueRow}, size, corner},
                         Ui::PanelSprite(kPill, {0, 0, 0, 0}, 38, 0))
                ->transform();
}

void ValuePills(Transform* content) {
    // The pills leave room beside the settings button for the home and skip buttons.
    Transform* steps = Pill("StepsPill", content, kTopLeft, 20, {220, 78});
    Label("StepsCaption", steps, {{0, 0.5f}, {50, 0}, {90, 60}}, "步数", 30, kSoftWhite);
    Label("CurStepRemainText_N", steps, {{1, 0.5f}, {-70, 0}, {130, 70}}, "0", 52);
    Transform* time = Pill("TimePill", content, kTopRight, -20, {220, 78});
    Label("TimeCaption", time, {{0, 0.5f}, {50, 0}, {90, 60}}, "时间", 30, kSoftWhite);
    Label("CurTimeCountDownText_N", time, {{1, 0.5f}, {-68, 0}, {130, 70}}, "0:00", 44);
}

// One slot of the prop row; GameStatesUI places the shown slots side by side.
void PropSlot(int index, Transform* row) {
    Transform* group = &Ui::Node("Prop" + std::to_string(index + 1) + "_S", row,
                                 {kCentre, {GameStatesUI::kPropSlotWidth * (index - 2), 0}, {140, 170}})
                            ->transform();
    Button* button = Ui::AddButton("PropButton_N", group, {kCentre, {0, 18}, {124, 124}}, Ui::ButtonSprite(kBlue));
    Ui::AddImage("Icon", &button->transform(), {kCentre, {0, 6}, {88, 88}},
                 Ui::IconSprite(IconArt::PropIcon(index)))
        ->raycastTarget(false);
    Image* caption = Ui::AddImage("CaptionPill", group, {kBottom, {0, 14}, {136, 42}},
                                  Ui::PanelSprite(kPill, {0, 0, 0, 0}, 21, 0));
    caption->raycastTarget(false);
    Label("PropAmountText_N", &caption->transform(), Place::Stretch(), kPropNames[index], 26)
        ->raycastTarget(false);
    Ui::AddImage("AddIcon_N", group, {kTopRight, {-2, -2}, {46, 46}, {1, 1}}, Ui::IconSprite(Icon::Video, 64))
        ->raycastTarget(false);
    Image* badge =
        Ui::AddImage("UsesBadge", group, {kTopLeft, {4, -2}, {44, 44}, {0, 1}}, Ui::CircleSprite(), kRed);
    badge->raycastTarget(false);
    Label("PropUsesText_N", &badge->transform(), Place::Stretch(), "0", 26)->raycastTarget(false);
}

// The row stands on the banner's strip, its buttons just below the screen box the lot is framed in.
// The prop row and the hint beside it stand clear of the banner's strip.
constexpr float kPropRowBottom = Ui::kBannerSafeBottom + 8;

void PropRow(Transform* content) {
    Transform* row =
        &Ui::Node("PropPanel_N", content, {kBottom, {0, kPropRowBottom}, {750, 170}, {0.5f, 0}})->transform();
    for (int i = 0; i < GameStatesUI::kPropCount; ++i) PropSlot(i, row);
}

// The hint's slot, at the right end of the prop row's line and looking like a prop: bought with a video.
Button* HintSlot(Transform* content) {
    Transform* group =
        &Ui::Node("HintSlot", content,
                  {kBottom, {2 * GameStatesUI::kPropSlotWidth, kPropRowBottom}, {140, 170}, {0.5f, 0}})
             ->transform();
    Button* button =
        Ui::AddButton("HintButton_N", group, {kCentre, {0, 18}, {124, 124}}, Ui::ButtonSprite(kOrange));
    Ui::AddText("Mark", &button->transform(), {kCentre, {0, 4}, {110, 110}}, "?", 86, kWhite)
        ->raycastTarget(false);
    Image* caption = Ui::AddImage("CaptionPill", group, {kBottom, {0, 14}, {136, 42}},
                                  Ui::PanelSprite(kPill, {0, 0, 0, 0}, 21, 0));
    caption->raycastTarget(false);
    Label("Caption", &caption->transform(), Place::Stretch(), "提示", 26)->raycastTarget(false);
    Ui::AddImage("VideoIcon", group, {kTopRight, {-2, -2}, {46, 46}, {1, 1}}, Ui::IconSprite(Icon::Video, 64))
        ->raycastTarget(false);
    return button;
}

Button* FrameButton(const std::string& name, Transform* frame, const Place& place, const std::string& caption,
                    Color face) {
    Button* button = Ui::AddButton(name, frame, place, Ui::ButtonSprite(face));
    Label("Caption", &button->transform(), Place::Stretch(), caption, 40)->raycastTarget(false);
    return button;
}

// Over the prop row while a bought shorten or transparent use waits for the player to tap a car.
void PropHint(Transform* content, PropTargetHighlight& highlight) {
    Image* plate = Ui::AddImage("PropHint", content, {kBottom, {0, Ui::kBannerSafeBottom + 208}, {520, 56}},
                                Ui::PanelSprite(kPill, {0, 0, 0, 0}, 32, 0));
    plate->raycastTarget(false);
    highlight.hintText = Label("PropHintText", &plate->transform(), Place::Stretch(), "", 32);
    highlight.hintText->raycastTarget(false);
    highlight.hint = &plate->gameObject();
    highlight.hint->SetActive(false);
}

// The mask over the board and the offer's frame, closed: faded out above its open place.
void Offer(int index, const GameStatesUI& names, Transform* content) {
    const auto i = static_cast<std::size_t>(index);
    Ui::AddImage(names.Mask[i], content, Place::Stretch(), Ui::WhiteSprite(), {0.05f, 0.07f, 0.12f, 0.55f});
    Image* frameImage =
        Ui::AddImage(names.MainFrame[i], content, {kCentre, GameStatesUI::kOfferClosedPosition, {620, 720}},
                     Ui::PanelSprite({1, 1, 1, 0.97f}, kInk, 40, 6));
    Transform* frame = &frameImage->transform();
    frame->gameObject().AddComponent<CanvasGroup>();
    Label("Title", frame, {kTop, {0, -70}, {560, 90}}, kOfferTitles[index], 60, {0.95f, 0.45f, 0.1f, 1});
    Image* iconBack = Ui::AddImage("IconBack", frame, {kTop, {0, -210}, {170, 170}}, Ui::ButtonSprite(kBlue));
    iconBack->raycastTarget(false);
    Ui::AddImage("Icon", &iconBack->transform(), {kCentre, {0, 4}, {120, 120}},
                 Ui::IconSprite(IconArt::PropIcon(index)))
        ->raycastTarget(false);
    // Room for two lines of amount (the transparent prop's second line), the uses line under them, and the
    // video button's pulse (to 1.2 times its size) between the uses line and the decline button.
    Label(names.AmountText[i], frame, {kCentre, {0, 0}, {560, 120}}, "", 40, kInk);
    Label(names.UsesText[i], frame, {kCentre, {0, -90}, {560, 44}}, "", 28, kGrey);
    Button* watch =
        FrameButton(names.GetButton[i], frame, {kBottom, {0, 180}, {400, 110}}, "   看视频领取", kOrange);
    Ui::AddImage("VideoIcon", &watch->transform(), {{0, 0.5f}, {62, 0}, {64, 64}}, Ui::IconSprite(Icon::Video, 64))
        ->raycastTarget(false);
    FrameButton(names.NotGetButton[i], frame, {kBottom, {0, 50}, {260, 80}}, "放弃", kGrey);
    frame->gameObject().AddComponent<OfferFrameLook>();
    for (Image* image : frame->gameObject().GetComponentsInChildren<Image>(true)) image->alpha(0.0f);
}

}  // namespace

void Build(Transform* canvas) {
    GameObject* object = &Ui::Node("GameStatesUI", canvas, Place::Stretch())->gameObject();
    Transform* content = &Ui::Node("Content", &object->transform(), Place::Stretch())->transform();
    // The panel finds its widgets at its first frame, so it can be added before they are built.
    const GameStatesUI& hud = *object->AddComponent<GameStatesUI>();
    ValuePills(content);
    PropRow(content);
    // Under the offers' masks, like the prop row: an open offer takes the taps.
    Button* hintButton = HintSlot(content);
    for (int i = 0; i < GameStatesUI::kPropCount; ++i) Offer(i, hud, content);
    auto* highlight = object->AddComponent<PropTargetHighlight>();
    PropHint(content, *highlight);
    object->AddComponent<LevelHint>()->button = hintButton;
}

}  // namespace HudScreen
