/*
 * Lays out and animates the win panel over the lot: the headline, the coin counter and the two
 * buttons. Awake finds the widgets and then subscribes to the buttons. Show sizes everything from
 * the level and keeps the buttons hidden, ShowCollected updates the counter, and ShowButtons fades
 * the buttons in and gives touch back. The normal button collects through the
 * EnvironmentController on the same object, hides the canvas and asks for the lucky box, while the
 * other button hands over to GetX3Click.
 */
#include "flow/EnvironmentWinPanel.h"

#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "flow/SceneSearch.h"
#include "level/Level.h"
#include "platform/MiniManage.h"
#include "progression/LuckyBoxUI.h"
#include "puzzle/UITouchHandler.h"

namespace {

constexpr float kPopDuration = 1.0f;
constexpr float kCoinPopDelay = 0.3f;
constexpr float kLuckyBoxDelay = 1.0f;

void SetShown(Component* widget, bool value) {
    if (widget) widget->gameObject().SetActive(value);
}

void Place(Graphic* graphic, Vector2 size, Vector2 position) {
    if (!graphic) return;
    RectTransform& rect = graphic->rectTransform();
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
}

// The scale drops to zero at once, before the delay; otherwise the widget would stand at its old
// size until its turn came. BackOut makes it overshoot slightly and settle.
void Pop(Component* widget, float delay) {
    if (!widget) return;
    Transform& t = widget->transform();
    t.localScale(Vector3(0.0f));
    Tween::Scale(t, 1.0f, kPopDuration).SetEase(Ease::BackOut).SetDelay(delay);
}

// Yields a zero size when the graphic or its rectangle is missing, so callers need no test of
// their own.
Vector2 SizeOf(const Graphic* graphic) {
    const RectTransform* rect = graphic ? graphic->gameObject().GetComponent<RectTransform>() : nullptr;
    return rect ? rect->sizeDelta() : Vector2(0.0f);
}

void CopySize(Graphic* to, const Graphic* from) {
    if (to && from) to->rectTransform().sizeDelta(SizeOf(from));
}

void CopyText(Text* to, const Text* from) {
    if (!to || !from) return;
    CopySize(to, from);
    to->fontSize(from->fontSize());
}

}  // namespace

EnvironmentWinPanel::Sizes EnvironmentWinPanel::SizesFor(float width, float height) {
    // The unit for the whole panel is a tenth of the canvas's shorter side. A 10 x 14 lot gives a
    // = 100 on a canvas of 1000 x 1400, so the headline, 10a wide, spans the full 1000.
    const float a = std::min(width, height) * 10.0f;
    Sizes s{};
    s.a = a;
    s.canvas = {width * 100.0f, height * 100.0f};
    s.perfect = {10.0f * a, 2.0f * a};
    s.perfectPos = {0.0f, -a};
    s.perfectFont = static_cast<int>(s.perfect.y / 200.0f * 126.0f);
    s.coinImage = {1.2f * a, 1.2f * a};
    s.coinImagePos = {-a, -4.0f * a};
    s.coinsText = {3.0f * a, 1.4f * a};
    s.coinsTextPos = {1.4f * a, -4.0f * a};
    // Font sizes are cut to whole numbers: with a = 100 this is 87.5, stored as 87.
    s.coinsFont = static_cast<int>(0.875f * a);
    s.button = {5.0f * a, 2.0f * a};
    s.x3Pos = {0.0f, 0.5f * a};
    s.normalPos = {0.0f, 3.0f * a};
    s.videoImage = {1.6f * a, 1.6f * a};
    s.videoImagePos = {-1.3f * a, 0.0f};
    s.x3Text = {3.5f * a, 2.5f * a};
    s.x3TextPos = {1.3f * a, 0.0f};
    s.x3Font = static_cast<int>(0.8f * a);
    s.noThanks = {10.0f * a, 1.1f * a};
    s.noThanksFont = static_cast<int>(s.noThanks.y / 100.0f * 72.0f);
    // Follows the truncated font size, not the box: with a = 100 the font is 79 and the text sits
    // about 54.9 units up.
    s.noThanksPos = {0.0f, static_cast<float>(s.noThanksFont) * 0.6944444f};
    return s;
}

void EnvironmentWinPanel::FindWidgets() {
    const Transform& root = transform();
    FindIfUnset(winCanvas, root, "winCanvas");
    // The group and the rectangle are taken from the canvas object, so the canvas has to be looked
    // up first; values already set are kept.
    if (winCanvas) {
        if (!winCanvasGroup) winCanvasGroup = winCanvas->gameObject().GetComponent<CanvasGroup>();
        if (!winCanvasRect) winCanvasRect = &winCanvas->rectTransform();
    }
    FindIfUnset(perfectText, root, "perfectText");
    FindIfUnset(coinImage, root, "coinImage");
    FindIfUnset(coinsText, root, "coinsText");
    FindIfUnset(getX3Button, root, "getX3Button");
    FindIfUnset(getX3ButtonText, root, "getX3ButtonText");
    FindIfUnset(videoImage, root, "videoImage");
    FindIfUnset(noThanksText, root, "noThanksText");
    FindIfUnset(getNormalButton, root, "getNormalButton");
    // Depends on getX3Button having been found above.
    if (!buttonCollider && getX3Button) buttonCollider = getX3Button->gameObject().GetComponent<BoxCollider>();
}

void EnvironmentWinPanel::Awake() {
    // The widgets must be known before Init, which can subscribe only to buttons that exist.
    FindWidgets();
    Init();
}

void EnvironmentWinPanel::OnDestroy() {
    // The click handlers hold a plain pointer to this panel, so they are removed before it goes
    // away.
    if (getNormalButton) getNormalButton->onClick().Remove(normalClickId);
    if (getX3Button) getX3Button->onClick().Remove(x3ClickId);
}

void EnvironmentWinPanel::Init() {
    // An id of 0 means not subscribed yet; the test keeps a repeated Init from adding a second
    // handler, which would run the event twice per click.
    if (getNormalButton && normalClickId == 0)
        normalClickId = getNormalButton->onClick().Add([this] { GetNormalButtonEvent(); });
    if (getX3Button && x3ClickId == 0)
        x3ClickId = getX3Button->onClick().Add([this] {
            // The controller is looked up at click time, so it need not be there when the handler
            // is added.
            if (EnvironmentController* environment = Environment()) environment->GetX3Click();
        });
}

EnvironmentController* EnvironmentWinPanel::Environment() const {
    return gameObject().GetComponent<EnvironmentController>();
}

Image* EnvironmentWinPanel::X3Image() const {
    return getX3Button ? getX3Button->gameObject().GetComponent<Image>() : nullptr;
}

Image* EnvironmentWinPanel::NormalImage() const {
    return getNormalButton ? getNormalButton->gameObject().GetComponent<Image>() : nullptr;
}

BoxCollider* EnvironmentWinPanel::NormalCollider() const {
    return getNormalButton ? getNormalButton->gameObject().GetComponent<BoxCollider>() : nullptr;
}

Vector3 EnvironmentWinPanel::CoinGatherPoint() const {
    // Without a coin image the coins gather at the panel's own position.
    return coinImage ? coinImage->transform().position() : transform().position();
}

void EnvironmentWinPanel::ShowCollected(int amount) {
    if (coinsText) coinsText->text("+" + std::to_string(amount));
}

// Stays true during the fade-out, because HideWinCanvas switches the canvas off only when the fade
// is complete.
bool EnvironmentWinPanel::IsCanvasShown() const { return winCanvas && winCanvas->gameObject().activeSelf(); }

void EnvironmentWinPanel::Show(const Level& level) {
    Log::Info("----------->EnvironmentWinPanel");
    // The buttons are hidden before the canvas comes up, so those left on by an earlier win do not
    // appear ahead of the coins.
    SetShown(getX3Button, false);
    SetShown(getX3ButtonText, false);
    SetShown(noThanksText, false);
    SetShown(getNormalButton, false);
    if (coinsText) coinsText->text("");
    SetShown(winCanvas, true);
    if (winCanvasGroup) {
        // A fade-out left over from HideWinCanvas would pull the alpha back to zero and then
        // switch the canvas off under the new panel. The fade-in starts from the current alpha, as
        // it is not reset here.
        Tween::KillAll(winCanvasGroup);
        UITween::Fade(*winCanvasGroup, 1.0f, kFadeDuration);
    }

    const Sizes s = SizesFor(level.Size().x, level.Size().y);
    if (winCanvasRect) winCanvasRect->sizeDelta(s.canvas);
    Place(perfectText, s.perfect, s.perfectPos);
    if (perfectText) perfectText->fontSize(s.perfectFont);
    Place(coinImage, s.coinImage, s.coinImagePos);
    Place(coinsText, s.coinsText, s.coinsTextPos);
    if (coinsText) coinsText->fontSize(s.coinsFont);
    Place(X3Image(), s.button, s.x3Pos);
    Place(NormalImage(), s.button, s.normalPos);
    Place(videoImage, s.videoImage, s.videoImagePos);
    Place(getX3ButtonText, s.x3Text, s.x3TextPos);
    if (getX3ButtonText) getX3ButtonText->fontSize(s.x3Font);
    Place(noThanksText, s.noThanks, s.noThanksPos);
    if (noThanksText) noThanksText->fontSize(s.noThanksFont);
    const Vector3 buttonBox(s.button, 0.0f);
    // The centre is raised by half the height, so with a = 100 the touch box covers y from 0 to
    // 200 above the button's origin. Both buttons share this box, matching the size they are given
    // above.
    const Vector3 buttonCentre(0.0f, s.button.y * 0.5f, 0.0f);
    if (BoxCollider* normal = NormalCollider()) {
        normal->size(buttonBox);
        normal->center(buttonCentre);
    }
    if (buttonCollider) {
        buttonCollider->size(buttonBox);
        buttonCollider->center(buttonCentre);
    }
    Pop(perfectText, 0.0f);
    // The coin follows the headline by kCoinPopDelay.
    Pop(coinImage, kCoinPopDelay);
}

// Called when the last coin of the first rain has arrived, or directly from ShowWinPanel when
// there are no coins to wait for.
void EnvironmentWinPanel::ShowButtons() {
    SetShown(getX3Button, true);
    SetShown(getX3ButtonText, true);
    if (Image* x3 = X3Image()) {
        // The alpha is set to zero after activation but within the same call, so the fade starts
        // from invisible.
        x3->alpha(0.0f);
        UITween::Fade(*x3, 1.0f, kFadeDuration).OnComplete([] { UITouchHandler::Enabled = true; });
    }
    // The caption comes in with its button, or the button would say nothing.
    if (getX3ButtonText) {
        getX3ButtonText->alpha(0.0f);
        UITween::Fade(*getX3ButtonText, 1.0f, kFadeDuration);
    }
    if (Image* normal = NormalImage()) normal->alpha(0.0f);
    if (getNormalButton) getNormalButton->enabled(false);
    SetShown(getNormalButton, true);
    UITouchHandler::Enabled = true;
    // Marks that the buttons are up; GetNormalButtonEvent clears it again.
    GameController::WinStage = true;
    ShowGetNormalButton(0.0f);
}

void EnvironmentWinPanel::ShowGetNormalButton(float delayTime) {
    if (getNormalButton) getNormalButton->enabled(true);
    // Both the delayed call and the fade may end after the panel is destroyed, so each callback
    // tests the weak reference before touching it.
    WeakRef<EnvironmentWinPanel> self(this);
    Tween::DelayedCall(delayTime, [self] {
        if (!self) return;
        // The return home is allowed even when the button has no image to fade, since this comes
        // before that test.
        GameController::isReturnActive = true;
        Image* normal = self->NormalImage();
        if (!normal) return;
        UITween::Fade(*normal, 1.0f, kFadeDuration).OnComplete([self] {
            UITouchHandler::Enabled = true;
            if (self && self->getNormalButton) self->getNormalButton->enabled(true);
        });
    }).SetTarget(this);
}

void EnvironmentWinPanel::HideWinCanvas() {
    isBouncingCoin = false;
    // With no group there is nothing to fade, so the canvas goes off at once.
    if (!winCanvasGroup) {
        SetShown(winCanvas, false);
        return;
    }
    // Ends a fade-in still running, which would work against the fade-out on the same alpha.
    Tween::KillAll(winCanvasGroup);
    // The callback needs only the canvas and holds it weakly, as it may be destroyed before the
    // fade ends.
    WeakRef<Canvas> canvas(winCanvas);
    UITween::Fade(*winCanvasGroup, 0.0f, kFadeDuration).OnComplete([canvas] {
        if (canvas) canvas->gameObject().SetActive(false);
    });
}

void EnvironmentWinPanel::GetNormalButtonEvent() {
    // The payment comes first and goes through paidCoins, so coins already credited, for instance
    // after an unfinished video, are not paid again.
    if (EnvironmentController* environment = Environment()) environment->CollectCoins();
    HideWinCanvas();
    GameController::isReturnActive = false;
    // The coins are taken: the win stage ends here as it does on the video path, so later taps on the board
    // are not read as taps on this panel.
    GameController::WinStage = false;
    if (LuckyBoxUI* luckyBox = LuckyBoxUI::Instance())
        luckyBox->ShowPanelLater(true, kLuckyBoxDelay);
    else
        Log::Warning("EnvironmentWinPanel: no lucky box panel to open");
    MiniManage::ReportEvent("button", "WinPanel", "GetNormalButton", "0");
}

// Copies the state shown by another panel: visibility, alpha, sizes and fonts. Anchored positions
// are not copied, and neither are the coin image, the coin text and the video image. Click
// subscriptions stay this panel's own.
void EnvironmentWinPanel::Init(const EnvironmentWinPanel& reference) {
    if (winCanvas && reference.winCanvas)
        winCanvas->gameObject().SetActive(reference.winCanvas->gameObject().activeSelf());
    if (winCanvasRect && reference.winCanvasRect) winCanvasRect->sizeDelta(reference.winCanvasRect->sizeDelta());
    if (winCanvasGroup && reference.winCanvasGroup) winCanvasGroup->alpha(reference.winCanvasGroup->alpha());
    CopyText(perfectText, reference.perfectText);
    CopyText(noThanksText, reference.noThanksText);
    CopySize(X3Image(), reference.X3Image());
    CopySize(NormalImage(), reference.NormalImage());
    if (getX3ButtonText && reference.getX3ButtonText)
        getX3ButtonText->fontSize(reference.getX3ButtonText->fontSize());
    // The touch box is copied along with the image size above, so that the area that reacts still
    // matches the button seen.
    if (buttonCollider && reference.buttonCollider) {
        buttonCollider->size(reference.buttonCollider->size());
        buttonCollider->center(reference.buttonCollider->center());
    }
    isBouncingCoin = false;
}
