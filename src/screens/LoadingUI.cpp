/*
 * Runs the opening of the game scene. Init starts a repeating timer that drives CheckIsLoad and
 * Loading through a weak reference. Once the progress reaches its threshold, the check removes
 * that timer and calls LoadingEvent(true), which turns the start stage on, hides the images and
 * starts the camera coroutine on this panel.
 */
#include "screens/LoadingUI.h"

#include "common/TimerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"

void LoadingUI::Init() {
    UIBase<LoadingUI>::Init();
    IsShowPanel(true);
    TimerManager* timers = TimerManager::Instance();
    if (!timers) {
        Log::Error("LoadingUI: no TimerManager; the loading bar cannot run");
        return;
    }
    // The check runs first each frame, then the bar grows. The timer service outlives the scene.
    WeakRef<LoadingUI> self(this);
    loadingTimer = timers->AddTimer(
        [self] {
            if (self) self->Loading();
        },
        0.0f, true,
        [self] {
            if (self) self->CheckIsLoad();
        });
}

void LoadingUI::Loading() {
    loadingProgress += Time::deltaTime();
    ChangeImageFillAmount(LoadingImage, loadingProgress);
}

void LoadingUI::CheckIsLoad() {
    // With loadTime at 1.5 the threshold is 1.0, the same progress at which the fill amount is
    // full, so changing loadTime alone moves the end away from a full bar.
    if (isLoad || loadingProgress < loadTime - 0.5f) return;
    if (TimerManager* timers = TimerManager::Instance()) timers->DeleteTimer(loadingTimer);
    loadingTimer.reset();
    LoadingEvent(true);
}

void LoadingUI::LoadingEvent(bool value) {
    isLoad = value;
    if (!value) return;
    GameController::IsStartStage(true);
    HideLoadingInterface();
    if (CameraController* camera = CameraController::Instance()) StartCoroutine(camera->Init());
}

void LoadingUI::HideLoadingInterface() {
    for (const char* image :
         {"BGImage_N", "TitleImage_N", "LoadingBarImage_N", "LoadingImage_N", "TipsImage_N", "8ageImage_N"})
        ImageDOFade(image, 0.0f, 0.5f);
    SetSelfActive("RightText_N", false);
}
