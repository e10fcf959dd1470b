#pragma once
// The advertisements of the desktop host, drawn over the whole game on a canvas of their own: a rewarded
// "video" (a few seconds of a car driving, with a countdown; then a close button; "放弃奖励" closes it early),
// an interstitial card with a close button, and a banner strip at the bottom. It answers as a phone's ad host
// does: "Callback_RewardAd" when a video watched to the end is closed, "Callback_RewardAdClosed" when one is
// given up early and "Callback_ResetCD" when an interstitial shows. The banner never restarts its gate
// ("Callback_ResetCD1"): a strip of our own has no ad network's refresh limit, and a restart on each show would
// drop every hide of the next 30 seconds, leaving the strip over the game.
// While the video or the interstitial covers the screen the game is paused (its clock stands still), as a
// phone pauses the game under the ad's own screen; the overlay runs on real time.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Button;
class GameObject;
class RectTransform;
class Sprite;
class Text;

class AdOverlay final : public Behaviour {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kSharedSeconds = 1.5f;
    static constexpr const char* kObjectName = "AdOverlay";
    // The banner's strip across the bottom of the reference layout: screens where it can show keep their texts
    // and controls above it.
    static constexpr float kBannerHeight = 64.0f;

    // The overlay of the run: made on first use, kept across scene loads.
    static AdOverlay& Get();
    // The game's button face for a colour, so the overlay's buttons look like the game's; set before the
    // overlay is first used. Without it the buttons are flat.
    static std::function<std::shared_ptr<Sprite>(Color face)> buttonLook;

    // A second request while a video plays is ignored: the video under way answers for it.
    void ShowVideo();
    void ShowInterstitial();
    void ShowBanner(bool show);
    // A desktop has nowhere to share to: a short card says the game was shared, and goes by itself.
    void ShowShared();

    bool videoShown() const;
    bool interstitialShown() const;
    bool bannerShown() const;
    bool sharedShown() const;
    float videoRemaining() const { return remaining; }

    // The player's controls.
    Button* giveUpButton = nullptr;
    Button* closeVideoButton = nullptr;
    Button* closeInterstitialButton = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildVideo(RectTransform& root);
    void BuildInterstitial(RectTransform& root);
    void BuildBanner(RectTransform& root);
    void BuildShared(RectTransform& root);
    void AnimateVideo();
    void CloseVideo();
    // Pauses the game while a full-screen ad shows, and gives it its clock back after.
    void PauseWhileCovered();

    GameObject* video = nullptr;
    GameObject* interstitial = nullptr;
    GameObject* banner = nullptr;
    GameObject* shared = nullptr;
    float sharedRemaining = 0.0f;
    Text* countdown = nullptr;
    RectTransform* car = nullptr;
    std::array<RectTransform*, 4> lanes{};
    RectTransform* coin = nullptr;
    RectTransform* progress = nullptr;
    float remaining = 0.0f;
    float played = 0.0f;
    bool paused = false;
    float timeScaleBefore = 1.0f;
};
