/*
 * Gives one button two jobs, chosen at each tap by GameController::StartStage: while it is set,
 * the tap opens or closes the strip, otherwise it starts the return to the home screen. A strip
 * tap and Close both store the new state in isActiveSettingsButton and pass it to Animate, which
 * holds isAnimationActive up until a delayed call drops it.
 */
#include "screens/SettingsPanel.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "props/GameStatesUI.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/UITouchHandler.h"
#include "screens/SettingsPanelUI.h"

void SettingsPanel::Start() {
    if (button) clickId = button->onClick().Add([this] { OnClick(); });
    // Scale zero and inactive match the closed state, so the first opening grows each item from
    // nothing.
    for (Transform* item : items) {
        item->localScale(Vector3(0.0f));
        item->gameObject().SetActive(false);
    }
}

void SettingsPanel::OnDestroy() {
    if (button) button->onClick().Remove(clickId);
}

void SettingsPanel::OnClick() {
    if (!GameController::StartStage) {
        // A skipped level is on its way to the win panel and lucky box, which need the board's input: the
        // way home stays shut until they are done.
        if (!GameController::IsReturnActive() || GameStatesUI::IsOfferShown()) return;
        Log::Info("跳转回主界面");
        MiniManage::ReportEvent("button", "GamePanel",
                                "ReturnMainPanel_lv" + std::to_string(GameController::CurrentLevelId() + 1), "0");
        UITouchHandler::Enabled = false;
        isAnimationActive = false;
        GameController::ReturnMainInterface(true);
        RecordManager::StopRecord();
        return;
    }
    if (isAnimationActive) return;
    isActiveSettingsButton = !isActiveSettingsButton;
    Animate(isActiveSettingsButton);
    if (SettingsPanelUI* look = SettingsPanelUI::Instance())
        look->StartCoroutine(look->SetBGImage(isActiveSettingsButton));
    GameAudioController::PlayButtonAudio();
}

void SettingsPanel::Close() {
    if (!isActiveSettingsButton) return;
    isActiveSettingsButton = false;
    Animate(false);
}

void SettingsPanel::Animate(bool open) {
    isAnimationActive = true;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        // Closing walks the list backwards while the delay still grows with i: four items open as
        // 0, 1, 2, 3 and leave as 3, 2, 1, 0.
        Transform* item = items[static_cast<std::size_t>(open ? i : count - 1 - i)];
        if (open) item->gameObject().SetActive(true);
        Tween tween =
            Tween::Scale(*item, open ? 1.0f : 0.0f, kItemScale).SetDelay(kItemStagger * static_cast<float>(i));
        if (!open) tween.OnComplete([item] { item->gameObject().SetActive(false); });
    }
    // With four items this gives 0.25 + 4 * 0.07 = 0.53 s; the last item starts at 0.21 s and ends
    // at 0.46 s, so the flag drops one stagger later.
    const float length = kItemScale + kItemStagger * static_cast<float>(count);
    WeakRef<SettingsPanel> self(this);
    Tween::DelayedCall(length, [self] {
        if (self) self->isAnimationActive = false;
    }).SetTarget(this);
}
