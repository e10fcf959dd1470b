/*
 * Builds four panels once, in Awake, each hidden at first; later calls switch them on and off. For
 * the video and the interstitial, showing or closing is followed by PauseWhileCovered, which reads
 * the panels' active state to stop or restore the game clock, so the switch has to come first.
 * Update counts down the shared card and the video on unscaled time, and AnimateVideo redraws the
 * video from remaining and played. The video's two buttons send its outcome to NativeHost, then
 * close the panel.
 */
#include "platform/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/NativeHost.h"

namespace {

// Above every panel of the game.
constexpr int kSortingOrder = 1000;
constexpr float kBarWidth = 560.0f;
// The stage and the road share this width, so a lane mark's x on the road can be compared with it
// directly.
constexpr float kStageWidth = 650.0f;
// Four marks at this spacing span 650, exactly the stage width, so a mark that wraps round keeps
// its distance to the others.
constexpr float kLaneSpacing = 162.5f;
constexpr float kLaneLength = 80.0f;

const Color kInk{0.06f, 0.07f, 0.10f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMuted{0.70f, 0.74f, 0.80f, 1.0f};
const Color kAccent{1.0f, 0.78f, 0.18f, 1.0f};
const Color kRoad{0.22f, 0.24f, 0.29f, 1.0f};
const Color kCar{0.92f, 0.30f, 0.26f, 1.0f};
const Color kGlass{0.62f, 0.84f, 0.98f, 1.0f};
const Color kButton{0.0f, 0.0f, 0.0f, 0.55f};
const Color kFace{0.55f, 0.6f, 0.68f, 1.0f};

// Both anchors sit on one point, so the size delta is the node's real size and the position is an
// offset from that point of the parent.
RectTransform* Node(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, &parent->transform());
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition(position);
    rect->sizeDelta(size);
    return rect;
}

// Anchors on opposite corners with a zero size delta make the node follow its parent's size.
RectTransform* Stretch(const char* name, RectTransform* parent) {
    RectTransform* rect = RectTransform::Create(name, &parent->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta({0, 0});
    return rect;
}

Image* Fill(RectTransform* rect, Color color) {
    Image* image = rect->gameObject().AddComponent<Image>();
    image->color(color);
    return image;
}

Text* Label(RectTransform* rect, const std::string& text, int size, Color color) {
    Text* label = rect->gameObject().AddComponent<Text>();
    label->text(text);
    label->fontSize(size);
    label->color(color);
    label->alignment(Alignment::MiddleCenter);
    return label;
}

// A car of plain blocks, seen from the side.
RectTransform* CarPicture(RectTransform* parent, Vector2 anchor, Vector2 position) {
    // The parts hang on the body's edges: the cabin stands on the top edge, the wheels are centred
    // on the bottom edge at 20 % and 80 % of the width, 40 and 160 of 200.
    RectTransform* body = Node("Car", parent, anchor, position, {200, 70});
    Fill(body, kCar);
    Fill(Node("Cabin", body, {0.5f, 1.0f}, {-10, 25}, {110, 50}), kGlass);
    Fill(Node("WheelBack", body, {0.2f, 0.0f}, {0, 0}, {44, 44}), kInk);
    Fill(Node("WheelFront", body, {0.8f, 0.0f}, {0, 0}, {44, 44}), kInk);
    return body;
}

Button* TextButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& text, int fontSize) {
    RectTransform* rect = Node(name, parent, anchor, position, size);
    Image* face = Fill(rect, kButton);
    // With a look set, the face colour goes into the sprite and the image turns white in place of
    // the dark see-through fill.
    if (AdOverlay::buttonLook) {
        face->sprite(AdOverlay::buttonLook(kFace));
        face->color(kWhite);
    }
    // The label covers the whole face, so it must not take the taps meant for the button.
    Label(Stretch("Label", rect), text, fontSize, kWhite)->raycastTarget(false);
    return rect->gameObject().AddComponent<Button>();
}

}  // namespace

std::function<std::shared_ptr<Sprite>(Color face)> AdOverlay::buttonLook;

AdOverlay& AdOverlay::Get() {
    // Looks the overlay up by name on each call instead of keeping a pointer. An object of that
    // name without the component does not count, and a new overlay is made.
    if (GameObject* object = GameObject::Find(kObjectName))
        if (AdOverlay* overlay = object->GetComponent<AdOverlay>()) return *overlay;
    return *GameObject::Create(kObjectName)->AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
    SceneManager::DontDestroyOnLoad(&gameObject());
    Canvas* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder(kSortingOrder);
    RectTransform& root = canvas->rectTransform();
    BuildBanner(root);
    BuildShared(root);
    BuildInterstitial(root);
    BuildVideo(root);
}

void AdOverlay::BuildVideo(RectTransform& root) {
    RectTransform* panel = Stretch("RewardedVideo", &root);
    video = &panel->gameObject();
    Fill(panel, kInk);

    RectTransform* stage = Node("Stage", panel, {0.5f, 0.5f}, {0, 40}, {kStageWidth, 420});
    Fill(stage, {0.33f, 0.62f, 0.86f, 1.0f});
    RectTransform* road = Node("Road", stage, {0.5f, 0.0f}, {0, 80}, {kStageWidth, 160});
    Fill(road, kRoad);
    for (RectTransform*& lane : lanes) {
        lane = Node("Lane", road, {0.0f, 0.5f}, {0, 0}, {kLaneLength, 12});
        // With the pivot on the left end, x is the mark's left edge, which the wrapping and
        // trimming in AnimateVideo rely on.
        lane->pivot({0.0f, 0.5f});
        Fill(lane, kWhite);
    }
    car = CarPicture(stage, {0.5f, 0.0f}, {0, 150});
    coin = Node("Coin", stage, {0.5f, 1.0f}, {0, -90}, {110, 90});
    Fill(coin, kAccent);
    Label(Stretch("Value", coin), "奖励", 30, kInk);

    Label(Node("Title", panel, {0.5f, 0.5f}, {0, 420}, {700, 80}), "挪车出库 · 每天都有新关卡", 44, kWhite);
    Label(Node("Hint", panel, {0.5f, 0.5f}, {0, -260}, {700, 60}), "看完视频即可领取奖励", 32, kMuted);
    RectTransform* bar = Node("Progress", panel, {0.5f, 0.5f}, {0, -330}, {kBarWidth, 14});
    Fill(bar, {1.0f, 1.0f, 1.0f, 0.18f});
    progress = Node("Fill", bar, {0.0f, 0.5f}, {0, 0}, {0, 14});
    // The left pivot makes the fill grow to the right from the start of the bar.
    progress->pivot({0.0f, 0.5f});
    Fill(progress, kAccent);

    Label(Node("Badge", panel, {0.0f, 1.0f}, {70, -70}, {100, 44}), "广告", 26, kMuted);
    countdown = Label(Node("Countdown", panel, {1.0f, 1.0f}, {-250, -70}, {280, 60}), "", 30, kWhite);
    countdown->alignment(Alignment::MiddleRight);
    giveUpButton = TextButton("GiveUp", panel, {0.0f, 1.0f}, {120, -140}, {200, 64}, "放弃奖励", 28);
    // Giving up sends the closed callback and never the reward one; AnimateVideo offers this
    // button only while time remains.
    giveUpButton->onClick().Add([this] {
        NativeHost::SendCallback("Callback_RewardAdClosed");
        CloseVideo();
    });
    closeVideoButton = TextButton("Close", panel, {1.0f, 1.0f}, {-70, -70}, {84, 84}, "×", 56);
    // The reward is reported on this tap, not when the countdown ends, and the button is active
    // only once remaining has reached 0.
    closeVideoButton->onClick().Add([this] {
        NativeHost::SendCallback("Callback_RewardAd");
        CloseVideo();
    });
    video->SetActive(false);
}

void AdOverlay::BuildInterstitial(RectTransform& root) {
    RectTransform* panel = Stretch("Interstitial", &root);
    interstitial = &panel->gameObject();
    Fill(panel, {0.0f, 0.0f, 0.0f, 0.62f});
    RectTransform* card = Node("Card", panel, {0.5f, 0.5f}, {0, 0}, {600, 760});
    Fill(card, {0.97f, 0.97f, 0.98f, 1.0f});
    RectTransform* header = Node("Header", card, {0.5f, 1.0f}, {0, -170}, {600, 340});
    Fill(header, {0.33f, 0.62f, 0.86f, 1.0f});
    CarPicture(header, {0.5f, 0.5f}, {0, -20});
    Label(Node("Title", card, {0.5f, 0.5f}, {0, -60}, {560, 70}), "挪车出库", 52, kInk);
    Label(Node("Text", card, {0.5f, 0.5f}, {0, -140}, {560, 60}), "每天都有新关卡，快来挑战！", 30,
          {0.3f, 0.32f, 0.36f, 1});
    Label(Node("Badge", card, {0.0f, 0.0f}, {60, 40}, {90, 40}), "广告", 24, {0.5f, 0.52f, 0.56f, 1});
    closeInterstitialButton = TextButton("Close", card, {1.0f, 1.0f}, {-45, -45}, {70, 70}, "×", 48);
    // Closing sends no callback: ShowInterstitial has already sent its one when the card appeared.
    closeInterstitialButton->onClick().Add([this] {
        interstitial->SetActive(false);
        PauseWhileCovered();
    });
    interstitial->SetActive(false);
}

void AdOverlay::BuildBanner(RectTransform& root) {
    RectTransform* strip = Node("Banner", &root, {0.5f, 0.0f}, {0, 0}, {0, kBannerHeight});
    // Replaces the point anchor from Node with the whole bottom edge, so the width of 0 given
    // above means the full screen width; the bottom pivot then stands the strip on that edge.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->pivot({0.5f, 0.0f});
    banner = &strip->gameObject();
    // The strip takes its own taps, as an ad does: the layouts keep the game's controls out of its place.
    Fill(strip, {0.13f, 0.16f, 0.24f, 0.85f});
    Label(Stretch("Text", strip), "广告 | 挪车出库：每天新关卡，等你来挑战", 24, kMuted)->raycastTarget(false);
    banner->SetActive(false);
}

void AdOverlay::BuildShared(RectTransform& root) {
    RectTransform* card = Node("Shared", &root, {0.5f, 0.5f}, {0, 0}, {420, 120});
    shared = &card->gameObject();
    Fill(card, {0.06f, 0.07f, 0.10f, 0.85f})->raycastTarget(false);
    Label(Stretch("Text", card), "已分享给好友", 36, kWhite)->raycastTarget(false);
    shared->SetActive(false);
}

void AdOverlay::ShowShared() {
    // A second share while the card is up starts its 1.5 seconds again. The card does not count as
    // covering the screen, so the game runs on.
    sharedRemaining = kSharedSeconds;
    shared->SetActive(true);
}

void AdOverlay::ShowVideo() {
    if (videoShown()) return;
    remaining = kVideoSeconds;
    played = 0.0f;
    video->SetActive(true);
    // Draws the first frame at once; otherwise the panel could show the full bar and the close
    // button left from the video before.
    AnimateVideo();
    PauseWhileCovered();
}

void AdOverlay::ShowInterstitial() {
    interstitial->SetActive(true);
    PauseWhileCovered();
    NativeHost::SendCallback("Callback_ResetCD");
}

void AdOverlay::ShowBanner(bool show) { banner->SetActive(show); }

// The null checks let these four answer false before Awake has built the panels.
bool AdOverlay::videoShown() const { return video && video->activeSelf(); }
bool AdOverlay::interstitialShown() const { return interstitial && interstitial->activeSelf(); }
bool AdOverlay::bannerShown() const { return banner && banner->activeSelf(); }
bool AdOverlay::sharedShown() const { return shared && shared->activeSelf(); }

void AdOverlay::Update() {
    // This comes before the early return below, so the card also runs out when no video plays.
    if (sharedShown()) {
        sharedRemaining -= Time::unscaledDeltaTime();
        if (sharedRemaining <= 0.0f) shared->SetActive(false);
    }
    if (!videoShown()) return;
    // The game clock stands still under the video, so scaled time would never move it. played goes
    // on after the countdown ends, which keeps the picture moving until the player closes it.
    played += Time::unscaledDeltaTime();
    // Stopping at 0 keeps the bar from growing past its full width after a long frame.
    remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime());
    AnimateVideo();
}

void AdOverlay::AnimateVideo() {
    const bool done = remaining <= 0.0f;
    // Rounds up, so 4.2 seconds left reads 5 and the number 0 is never shown: at 0 the text
    // changes instead.
    countdown->text(done ? "奖励已获得"
                         : std::to_string(static_cast<int>(std::ceil(remaining))) + " 秒后可领取奖励");
    giveUpButton->gameObject().SetActive(!done);
    closeVideoButton->gameObject().SetActive(done);
    // With 2 of 5 seconds left the fill is 560 * (1 - 0.4) = 336 wide.
    progress->sizeDelta({kBarWidth * (1.0f - remaining / kVideoSeconds), 14});
    // The road runs under the car, which rocks on its springs; the coin beats.
    const float span = kLaneSpacing * static_cast<float>(lanes.size());
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        // fmod keeps the sign of its first argument, so 100 spans are added to hold it above zero
        // as the marks move left. One second in, the first mark is at 65000 - 420 = 64580, which
        // leaves 230.
        const float x = std::fmod(kLaneSpacing * static_cast<float>(i) - played * 420.0f + span * 100.0f, span);
        lanes[i]->anchoredPosition({x, 0});
        // Trims a mark at the right edge of the stage: at x = 600 only 50 of its 80 are drawn, so
        // it slides into view instead of sticking out.
        lanes[i]->sizeDelta({std::min(kLaneLength, kStageWidth - x), 12});
    }
    car->anchoredPosition({0, 150 + 4.0f * std::sin(played * 18.0f)});
    // The scale swings between 0.88 and 1.12.
    const float beat = 1.0f + 0.12f * std::sin(played * 6.0f);
    coin->transform().localScale({beat, beat, 1.0f});
}

void AdOverlay::CloseVideo() {
    // remaining keeps its value here, so after giving up videoRemaining() still tells the time
    // that was left; ShowVideo resets it.
    video->SetActive(false);
    PauseWhileCovered();
}

void AdOverlay::PauseWhileCovered() {
    const bool covered = videoShown() || interstitialShown();
    // Only a change acts. If the interstitial opens over a video, the saved scale is not
    // overwritten with the 0 already in force, and closing one of the two leaves the game paused
    // until the other closes too.
    if (covered == paused) return;
    paused = covered;
    if (covered) timeScaleBefore = Time::timeScale();
    // Gives back the scale found at the pause, which need not be 1.
    Time::timeScale(covered ? 0.0f : timeScaleBefore);
}

void AdOverlay::OnDestroy() {
    // Without this, destroying the overlay during an ad would leave the game's clock at 0.
    if (paused) Time::timeScale(timeScaleBefore);
}
