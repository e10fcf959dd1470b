/*
 * Connects the game core's screen signals to the home-screen canvas and a few panels. Awake
 * publishes the controller as `instance` and subscribes one handler per signal; the handlers call
 * the static setters, which find the canvas through that instance and do nothing without it.
 * OnDestroy runs the stored removers, so no handler stays behind in the signals after the
 * controller is gone.
 */
#include "screens/UIController.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/ScreenSignals.h"
#include "screens/LoadingUI.h"
#include "screens/SettingUI.h"
#include "screens/SettingsPanel.h"
#include "screens/SettingsPanelUI.h"

WeakRef<UIController> UIController::instance;

namespace {
constexpr float kBlackFade = 0.5f;
}  // namespace

void UIController::Awake() {
    instance = this;
    if (!gameUI) gameUI = gameObject().GetComponentInChildren<GameUIController>(true);
    ListenToScreenSignals();
}

void UIController::Start() {
    BlackFadeOut();
    // Neither button answers until a signal asks for it.
    SetReplayButtonVisibility(false);
    SetSkipButtonVisibility(false);
}

// Starts from opaque black and fades to clear over 0.5 s; without the veil or its canvas there is
// no fade at all.
void UIController::BlackFadeOut() {
    if (!blackFadePanel || !blackFadeCanvas) return;
    blackFadeCanvas->enabled(true);
    blackFadePanel->color({0.0f, 0.0f, 0.0f, 1.0f});
    // The canvas may be destroyed before the fade ends, so the completion handler holds it weakly
    // and checks it.
    WeakRef<Canvas> canvas(blackFadeCanvas);
    UITween::Fade(*blackFadePanel, 0.0f, kBlackFade).OnComplete([canvas] {
        if (canvas) canvas->enabled(false);
    });
}

void UIController::OnDestroy() {
    for (const auto& stop : stopListening) stop();
    stopListening.clear();
    // Cleared only if it still points here, so a controller that has since taken over the instance
    // keeps it.
    if (instance == this) instance = nullptr;
}

namespace {
// Subscribes the handler and returns a function that removes it again. That function keeps a
// reference to the signal, so the signal has to outlive it.
template <typename... Args, typename Handler>
std::function<void()> Listen(Event<Args...>& signal, Handler handler) {
    const auto id = signal.Add(std::move(handler));
    return [&signal, id] { signal.Remove(id); };
}

// The strip's button follows the home screen's buttons: its settings picture at home (the way home from a
// level brings the home buttons back without passing the start stage's setter), its home picture in a level.
void StripLook(bool home) {
    SettingsPanelUI* look = SettingsPanelUI::Instance();
    if (!look) return;
    look->StartStageEvent(home);
    // The strip's component is looked up on the same object as its look. It is folded only when
    // leaving the home screen, and Close does nothing if the strip is already shut.
    if (auto* strip = look->gameObject().GetComponent<SettingsPanel>(); strip && !home) strip->Close();
}
}  // namespace

void UIController::ListenToScreenSignals() {
    // Assigning the list drops earlier removers without calling them, so this must run once per
    // controller, as Awake does; a second run would leave the first handlers subscribed for good.
    stopListening = {
        Listen(ScreenSignals::replayButtonVisibility, [](bool visible) { SetReplayButtonVisibility(visible); }),
        Listen(ScreenSignals::skipButtonVisibility, [](bool visible) { SetSkipButtonVisibility(visible); }),
        Listen(ScreenSignals::mainUIBtn,
               [](bool value) {
                   setMainUIBtn(value);
                   StripLook(value);
               }),
        Listen(ScreenSignals::levelLabel, [](int level, bool flag) { SetLevel(level, flag); }),
        Listen(ScreenSignals::settingButton, [](bool value) { SetSettingButton(value); }),
        Listen(ScreenSignals::settingButtonImage,
               [](bool value) {
                   SetSettingButtonImage(value);
                   StripLook(value);
               }),
        Listen(ScreenSignals::menuButtonsUsable, [](bool usable) { GameUIController::isBtnUse = usable; }),
        Listen(ScreenSignals::audioSettingsApply, [] { SettingUI::ResetAudio(); }),
        Listen(ScreenSignals::openingZoomStarted,
               [] {
                   if (LoadingUI* loading = LoadingUI::Instance()) loading->IsShowPanel(false);
               }),
        Listen(ScreenSignals::returnedHome,
               [] {
                   if (SettingUI* settings = SettingUI::Instance()) settings->IsShowPanel(false);
               }),
    };
}

// Searches the children again when the canvas was not found in Awake or has since been destroyed,
// and logs only if that fails too. Callers must check for null.
GameUIController* UIController::GameUI() {
    if (instance && !instance->gameUI)
        instance->gameUI = instance->gameObject().GetComponentInChildren<GameUIController>(true);
    if (instance && instance->gameUI) return instance->gameUI.get();
    Log::Warning("UIController: no home-screen canvas");
    return nullptr;
}

void UIController::SetLevel(int level, bool flag) {
    if (GameUIController* ui = GameUI()) ui->SetLevelText(level, flag);
}

void UIController::setMainUIBtn(bool value) {
    if (GameUIController* ui = GameUI()) ui->setMainUIBtn(value);
}

void UIController::SetSettingButton(bool value) {
    if (GameUIController* ui = GameUI()) ui->SetSettingButton(value);
}

void UIController::SetSettingButtonImage(bool value) {
    if (GameUIController* ui = GameUI()) ui->SetSettingButtonImage(value);
}

void UIController::SetReplayButtonVisibility(bool value) {
    // Reads the stored canvas directly instead of through GameUI, so a request made without one
    // passes silently, with no new search and no warning.
    GameUIController* ui = instance && instance->gameUI ? instance->gameUI.get() : nullptr;
    if (!ui || !ui->replayButton) return;
    ui->replayButton->interactable(value);
    // Switching off clears only `interactable`; the component's enabled flag is raised here when
    // switching on and is not lowered.
    if (value) ui->replayButton->enabled(true);
}

void UIController::SetSkipButtonVisibility(bool value) {
    GameUIController* ui = instance && instance->gameUI ? instance->gameUI.get() : nullptr;
    if (!ui || !ui->skipButton) return;
    ui->skipButton->interactable(value);
    if (value) ui->skipButton->enabled(true);
}

void UIController::SetShopButton(bool value) {
    if (GameUIController* ui = GameUI()) ui->SetButton(ui->shopButton, value);
}
