#pragma once
// What the win and the lose screen share: the frame that slides and fades in and out, the panel shown once
// its entrance starts and hidden once its exit is over, the coin bounce and the multiply button.
//
// Paying once: the screens credit the level's coins when the panel turns from hidden to shown, and a
// request to open a screen that is open (or opening) again changes nothing, so no tap, however fast, pays
// twice. The multiply reward checks mulButtonActive, which one paid video turns off until the next opening.

#include <memory>
#include <string>

#include "common/Timer.h"
#include "common/TimerManager.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "ui/UIBase.h"

template <typename T>
class ResultScreenUI : public UIBase<T> {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBounceScale = 1.2f;
    static constexpr float kBounceLeg = 0.1f;

    std::string GetCoinAmountImage = "GetCoinAmountImage_N";
    std::string GetCoinAmountText = "GetCoinAmountText_N";
    std::string GetMulCoinButton = "GetMulCoinButton_N";
    std::string ShareButton = "ShareButton_N";

    bool isBouncingCoin = false;
    bool mulButtonActive = false;
    // The multiply button's face once its video was watched (scene data); without one it is tinted grey.
    std::shared_ptr<Sprite> usedMulButtonSprite;

    // True from an open request until the next close request: the buttons that leave the screen answer
    // only then, so a second tap during the exit does nothing.
    bool IsOpenOrOpening() const { return wantShown; }

    // Shows "+" + amount with a bounce; calls during a running bounce (0.2 s) are dropped.
    void CollectCoin(int amount) {
        if (isBouncingCoin) return;
        isBouncingCoin = true;
        this->SetText(GetCoinAmountText, "+" + std::to_string(amount));
        for (const std::string& name : {GetCoinAmountText, GetCoinAmountImage})
            if (GameObject* widget = this->GetWidgetObject(name)) {
                Transform* t = &widget->transform();
                Tween::Scale(*t, kBounceScale, kBounceLeg).OnComplete([t] { Tween::Scale(*t, 1.0f, kBounceLeg); });
            }
        WeakRef<T> self(static_cast<T*>(this));
        Tween::DelayedCall(2 * kBounceLeg, [self] {
            if (self) self->isBouncingCoin = false;
        }).SetTarget(this);
    }

    // Enabled, white and pulsing (OfferMultiply), or disabled, grey and still: a used offer stops calling.
    void SetGetMulButtonActive(bool value) {
        mulButtonActive = value;
        this->SetButtonActive(GetMulCoinButton, value);
        if (!value) this->StopScaleFrame(GetMulCoinButton);
        GameObject* button = this->GetWidgetObject(GetMulCoinButton);
        Image* face = button ? button->GetComponent<Image>() : nullptr;
        if (face && usedMulButtonSprite) {
            if (!offerMulButtonSprite) offerMulButtonSprite = face->sprite();
            face->sprite(value ? offerMulButtonSprite : usedMulButtonSprite);
            face->color(Color(1.0f));
            return;
        }
        this->SetImageColor(GetMulCoinButton, value ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1));
    }

    // The share button's answer: the share event, the recording stopped, the host asked to share.
    void Share(const std::string& eventName) {
        if (!IsOpenOrOpening()) return;
        MiniManage::ReportEvent("button", "GamePanel", eventName, "0");
        RecordManager::StopRecord();
        MiniManage::shareRecord(nullptr, nullptr);
    }

protected:
    // The frame's entrance or exit and the panel's visibility after it. False (nothing done) when the screen
    // already is where it was asked to go; an opening asks for an interstitial.
    bool MoveFrame(const std::string& frame, bool value, Vector2 shown, Vector2 hidden) {
        if (value == wantShown) return false;
        wantShown = value;
        if (value) MiniManage::showInterstitialAd();
        this->DoFadeFrame(frame, value ? shown : hidden, value, kFadeSeconds);
        TimerManager* timers = TimerManager::Instance();
        if (pending && timers) timers->DeleteTimer(pending);
        pending.reset();
        if (!timers) {
            this->IsShowPanel(value);
            return true;
        }
        WeakRef<T> self(static_cast<T*>(this));
        pending = timers->AddTimer(
            [self, value] {
                if (!self) return;
                self->pending.reset();
                self->IsShowPanel(value);
            },
            value ? 0.0f : kFadeSeconds);
        return true;
    }

    // The multiply button on and pulsing: the part of a screen's opening that both share.
    void OfferMultiply() {
        SetGetMulButtonActive(true);
        this->DOScaleFrame(GetMulCoinButton, 1.0f, kBounceScale, 1.0f);
    }

    // Closed at creation, the frame where its entrance starts.
    void CloseAtOnce(const std::string& frame, Vector2 hidden) {
        this->DoFadeFrame(frame, hidden, false, 0.0f);
        this->IsShowPanel(false);
    }

    void OnDestroy() override {
        UIBase<T>::OnDestroy();
        if (pending)
            if (TimerManager* timers = TimerManager::Instance()) timers->DeleteTimer(pending);
        pending.reset();
    }

private:
    bool wantShown = false;
    std::shared_ptr<Timer> pending;
    std::shared_ptr<Sprite> offerMulButtonSprite;
};
