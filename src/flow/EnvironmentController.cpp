/*
 * Places the scenery around a level's lot, drives the pattern on its parking strips and keeps the
 * coin count of the win panel. A level's size goes through LayoutFor to Lay, which sets the parts
 * at once for Init or eases them for NewLevelTransition, while tiling and blend pass through their
 * setters to ApplyPattern. Awake has to find the parts and panels before that. ShowWinPanel resets
 * the counters and starts the rain, CollectCoin counts arrivals up to winAmountOfCoins, and
 * PayWinCoins credits whatever paidCoins does not cover yet, so several ways of leaving the panel
 * can share it.
 */
#include "flow/EnvironmentController.h"

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"
#include "flow/CoinsRain.h"
#include "flow/EnvironmentStartPanel.h"
#include "flow/EnvironmentWinPanel.h"
#include "flow/GameController.h"
#include "flow/SceneSearch.h"
#include "level/Level.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "progression/LoseGameUI.h"
#include "progression/WinGameUI.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/UITouchHandler.h"
#include "ui/LTToastManager.h"

namespace {

// The outer strips are placed at z 4.75 and h - 4.75, which leaves a gap of h - 9.5 for the middle
// strip.
constexpr float kMiddleStripBase = 9.5f;
// The total factor, with the coins already won counted in: GetX3Click rains only the other four
// shares.
constexpr int kRewardMultiplier = 5;

// The id is looked up on the first call and kept, so ApplyPattern does not repeat the lookup by
// name for each renderer.
int TilingId() {
    static const int id = Shader::PropertyToID("_Tiling");
    return id;
}

int BlendCoefId() {
    static const int id = Shader::PropertyToID("_BlendCoef");
    return id;
}

// Local values suit the borders, because Lay also places them in local space; the strips and roads
// are copied in world space instead.
void CopyLocal(Transform* to, const Transform* from) {
    if (!to || !from) return;
    to->localPosition(from->localPosition());
    to->localScale(from->localScale());
}

void CopyPosition(Transform* to, const Transform* from) {
    if (to && from) to->position(from->position());
}

void CopyPositionAndScale(Transform* to, const Transform* from) {
    if (!to || !from) return;
    to->position(from->position());
    to->localScale(from->localScale());
}

Tween Eased(Tween tween) { return tween.SetEase(Ease::SineInOut); }

}  // namespace

// ---- layout
// ---------------------------------------------------------------------------------------------------

EnvironmentController::Layout EnvironmentController::LayoutFor(Vector2 size, bool transition) {
    const float w = size.x;
    const float h = size.y;
    const float middleExtra = transition ? 0.05f : 0.04f;
    // With h = 12 the depth is 12 - 9.5 + 0.04 = 2.54, so from z 4.73 the strip reaches 7.27, just
    // past the top strip's z of 7.25. At h = 9.5 or less no gap is left and the depth stays at the
    // small extra, never zero or negative.
    const float middleDepth = h > kMiddleStripBase ? h - kMiddleStripBase + middleExtra : middleExtra;
    Layout layout;
    layout.topEnvironment = {0.0f, 0.0f, h + 5.0f};
    layout.rightEnvironment = {w + 5.0f, 0.0f, h};
    layout.bottomEnvironment = {w, 0.0f, -5.0f};
    layout.sideBordersLocalZ = h * 0.5f;
    layout.topBorderLocalX = w * 0.5f;
    // Half the width goes to the bottom border's local z, whereas the top border takes it on local
    // x; Lay keeps the other coordinate of each.
    layout.bottomBorderLocalZ = w * 0.5f;
    // Both sides of the lot must be longer than kBorderShortening (1.5), or a border scale becomes
    // zero or negative.
    layout.sideBordersScale = {h - kBorderShortening, 1.0f, 1.0f};
    layout.endBordersScale = {w - kBorderShortening, 1.0f, 1.0f};
    layout.topRoad = {-0.25f, 0.0f, h + 0.25f};
    layout.rightRoad = {w + 0.25f, 0.0f, h + 0.25f};
    layout.bottomRoad = {w + 0.25f, 0.0f, -0.25f};
    layout.bottomParking = {w + 0.25f, 0.0f, 4.75f};
    layout.bottomParkingScale = {w + 0.5f, 1.0f, 5.0f};
    layout.middleParking = {-0.25f, 0.01f, 4.73f};
    layout.middleParkingScale = {w + 0.5f, 1.0f, middleDepth};
    layout.topParking = {-0.25f, 0.0f, h - 4.75f};
    layout.topParkingScale = {w + 0.5f, 1.0f, 5.0f};
    // The width is cut to a whole number and then divided as an integer: 10.9 becomes 10 and gives
    // 3 repeats, and a width below 3 gives 0.
    layout.tiling = {static_cast<float>(static_cast<int>(w) / 3), 1.0f, 0.0f, 0.0f};
    return layout;
}

void EnvironmentController::Lay(const Layout& l, float duration) {
    // Each part goes to its place at once (duration 0) or eased over the transition; a running transition of
    // the part is dropped either way, so it cannot pull the part back afterwards.
    auto put = [duration](Transform* t, Vector3 position, const Vector3* scale, bool local) {
        if (!t) return;
        Tween::KillAll(*t);
        // Without a duration the values are written directly and no tween is created, so the
        // layout is final when Lay returns.
        if (duration <= 0.0f) {
            if (local)
                t->localPosition(position);
            else
                t->position(position);
            if (scale) t->localScale(*scale);
            return;
        }
        // The tween gets only a target, so a part caught halfway through an earlier move goes on
        // from where it stands.
        Eased(local ? Tween::LocalMove(*t, position, duration) : Tween::Move(*t, position, duration));
        if (scale) Eased(Tween::Scale(*t, *scale, duration));
    };
    auto world = [&](Transform* t, Vector3 position) { put(t, position, nullptr, false); };
    auto worldScaled = [&](Transform* t, Vector3 position, const Vector3& scale) {
        put(t, position, &scale, false);
    };
    // Borders are set in local space and their local y is forced to 0; both scale and position
    // change, as their length follows the lot.
    auto border = [&](Transform* t, float x, float z, const Vector3& scale) {
        put(t, {x, 0.0f, z}, &scale, true);
    };

    world(topEnvironment, l.topEnvironment);
    world(rightEnvironment, l.rightEnvironment);
    world(bottomEnvironment, l.bottomEnvironment);
    // The coordinate that must not change is read back from the border itself, so the null test
    // has to come here, before put makes its own.
    if (leftBorder) border(leftBorder, leftBorder->localPosition().x, l.sideBordersLocalZ, l.sideBordersScale);
    if (rightBorder) border(rightBorder, rightBorder->localPosition().x, l.sideBordersLocalZ, l.sideBordersScale);
    if (topBorder) border(topBorder, l.topBorderLocalX, topBorder->localPosition().z, l.endBordersScale);
    if (bottomBorder)
        border(bottomBorder, bottomBorder->localPosition().x, l.bottomBorderLocalZ, l.endBordersScale);
    world(topRoad, l.topRoad);
    world(rightRoad, l.rightRoad);
    world(bottomRoad, l.bottomRoad);
    worldScaled(bottomParking, l.bottomParking, l.bottomParkingScale);
    worldScaled(middleParking, l.middleParking, l.middleParkingScale);
    worldScaled(topParking, l.topParking, l.topParkingScale);
}

// ---- lifecycle
// ------------------------------------------------------------------------------------------------

void EnvironmentController::FindParts() {
    const Transform& root = transform();
    FindIfUnset(topEnvironment, root, "topEnvironment");
    FindIfUnset(rightEnvironment, root, "rightEnvironment");
    FindIfUnset(bottomEnvironment, root, "bottomEnvironment");
    FindIfUnset(leftEnvironment, root, "leftEnvironment");
    FindIfUnset(leftBorder, root, "leftBorder");
    FindIfUnset(topBorder, root, "topBorder");
    FindIfUnset(rightBorder, root, "rightBorder");
    FindIfUnset(bottomBorder, root, "bottomBorder");
    FindIfUnset(topRoad, root, "topRoad");
    FindIfUnset(rightRoad, root, "rightRoad");
    FindIfUnset(bottomRoad, root, "bottomRoad");
    FindIfUnset(leftOutRoadEndPoint, root, "leftOutRoadEndPoint");
    FindIfUnset(bottomRoadEndPoint, root, "bottomRoadEndPoint");
    FindIfUnset(rightRoadEndPoint, root, "rightRoadEndPoint");
    FindIfUnset(topRoadEndPoint, root, "topRoadEndPoint");
    FindIfUnset(bottomParking, root, "bottomParking");
    FindIfUnset(middleParking, root, "middleParking");
    FindIfUnset(topParking, root, "topParking");
    FindIfUnset(topFreeParking, root, "topFreeParking");
    FindIfUnset(bottomFreeParking, root, "bottomFreeParking");
    FindIfUnset(coinsGatherTrigger, root, "coinsGatherTrigger");
    // This has to follow the strip lookups above, since it walks the strips they found. A list
    // that is already filled is left alone, which also keeps renderers from being added twice.
    if (parkingPatternRenderers.empty()) {
        for (Transform* strip : {bottomParking, middleParking, topParking})
            if (strip)
                for (MeshRenderer* renderer : strip->gameObject().GetComponentsInChildren<MeshRenderer>(true))
                    parkingPatternRenderers.push_back(renderer);
    }
}

void EnvironmentController::Awake() {
    FindParts();
    // Either panel may be absent: that only logs a warning, and the methods below test the
    // pointers before each use.
    environmentWinPanel = gameObject().GetComponent<EnvironmentWinPanel>();
    environmentStartPanel = gameObject().GetComponent<EnvironmentStartPanel>();
    if (!environmentWinPanel || !environmentStartPanel)
        Log::Warning("EnvironmentController: the environment object lacks its start or win panel");
}

// Sets up for a level with no animation. With clear true the lot starts without its pattern (blend
// 1) and the start panel is sized for the level; otherwise the pattern shows from the start (blend
// 0) and the start panel is left untouched.
void EnvironmentController::Init(const Level& level, bool clear) {
    Lay(LayoutFor(level.Size(), false), 0.0f);
    SetTiling(LayoutFor(level.Size(), false).tiling);
    if (clear) {
        if (environmentStartPanel) environmentStartPanel->Init(level, false);
        SetBlendCoef(1.0f);
    } else {
        SetBlendCoef(0.0f);
    }
}

// Takes over the look of another environment part by part instead of computing it from a level, so
// it also reproduces a layout caught in mid-transition. A part missing on either side is skipped.
void EnvironmentController::Init(const EnvironmentController& reference) {
    CopyLocal(leftBorder, reference.leftBorder);
    CopyLocal(topBorder, reference.topBorder);
    CopyLocal(rightBorder, reference.rightBorder);
    CopyLocal(bottomBorder, reference.bottomBorder);
    CopyPositionAndScale(bottomParking, reference.bottomParking);
    CopyPositionAndScale(middleParking, reference.middleParking);
    CopyPositionAndScale(topParking, reference.topParking);
    // Both values are assigned directly and pushed to the renderers once; the two setters would
    // push them twice.
    tiling = reference.tiling;
    blendCoef = reference.blendCoef;
    ApplyPattern();
    CopyPosition(topEnvironment, reference.topEnvironment);
    CopyPosition(rightEnvironment, reference.rightEnvironment);
    CopyPosition(bottomEnvironment, reference.bottomEnvironment);
    CopyPosition(leftEnvironment, reference.leftEnvironment);
    CopyPosition(topRoad, reference.topRoad);
    CopyPosition(rightRoad, reference.rightRoad);
    CopyPosition(bottomRoad, reference.bottomRoad);
    winAmountOfCoins = reference.winAmountOfCoins;
    if (environmentStartPanel && reference.environmentStartPanel)
        environmentStartPanel->Init(*reference.environmentStartPanel);
    if (environmentWinPanel && reference.environmentWinPanel)
        environmentWinPanel->Init(*reference.environmentWinPanel);
}

// Eases the parts to the new size while the pattern fades in from clear. The fade runs for
// blendDuration, which is a separate value from kTransitionDuration.
void EnvironmentController::NewLevelTransition(const Level& level) {
    const Layout layout = LayoutFor(level.Size(), true);
    Lay(layout, kTransitionDuration);
    // The tiling jumps at once, at the moment when the blend restarts from 1 and the lot is clear.
    SetTiling(layout.tiling);
    // Only one blend may run: two routines would both write blendCoef each frame, and the one
    // ending last would decide the result.
    if (blendRoutine.running()) StopCoroutine(blendRoutine);
    blendRoutine = StartCoroutine(BlendRoutine(1.0f, 0.0f));
}

void EnvironmentController::BlendToClear() {
    if (blendRoutine.running()) StopCoroutine(blendRoutine);
    blendRoutine = StartCoroutine(BlendRoutine(0.0f, 1.0f));
}

// Moves the blend linearly over blendDuration. From 1 to 0 in 0.5 s, at t = 0.1 the value is 1 +
// 0.2 * (0 - 1) = 0.8.
Routine EnvironmentController::BlendRoutine(float initial, float final) {
    float t = 0.0f;
    while (true) {
        t += Time::deltaTime();
        // Leaving before the division keeps the value from overshooting, and a blendDuration of 0
        // goes straight to the final value without dividing by zero.
        if (t >= blendDuration) break;
        SetBlendCoef(initial + (t / blendDuration) * (final - initial));
        co_await NextFrame();
    }
    // Written outside the loop so that the blend ends exactly on the target, whatever the last
    // frame's length.
    SetBlendCoef(final);
}

void EnvironmentController::ShowStartPanel() {
    if (!environmentStartPanel) return;
    if (environmentStartPanel->startCanvas) environmentStartPanel->startCanvas->gameObject().SetActive(true);
    environmentStartPanel->StartTapTextScale();
}

// ---- pattern
// --------------------------------------------------------------------------------------------------

void EnvironmentController::SetTiling(Vector4 value) {
    tiling = value;
    ApplyPattern();
}

void EnvironmentController::SetBlendCoef(float value) {
    blendCoef = value;
    ApplyPattern();
}

void EnvironmentController::ApplyPattern() {
    for (MeshRenderer* renderer : parkingPatternRenderers) {
        if (!renderer) continue;
        MaterialPropertyBlock block;
        // The renderer's present block is read first, so other properties set on it survive when
        // the block is written back.
        renderer->GetPropertyBlock(block);
        block.SetVector(TilingId(), tiling);
        block.SetFloat(BlendCoefId(), blendCoef);
        renderer->SetPropertyBlock(block);
    }
}

// ---- roads
// ----------------------------------------------------------------------------------------------------

Vector3 EnvironmentController::GetFinishPosition(const Transform* road) const {
    // The left exit is the default, so a null or unknown road ends there.
    const Transform* end = leftOutRoadEndPoint;
    // The test for null matters: without it a null road would match a bottomRoad that was never
    // found.
    if (road && road == bottomRoad)
        end = bottomRoadEndPoint;
    else if (road && road == rightRoad)
        end = rightRoadEndPoint;
    else if (road && road == topRoad)
        end = topRoadEndPoint;
    if (!end) {
        Log::Error("EnvironmentController: the environment has no end point for this road");
        // With no end point the caller still gets a usable position: the road's own, or the origin
        // when there is no road either.
        return road ? road->position() : Vector3(0.0f);
    }
    return end->position();
}

// ---- win panel and coins
// --------------------------------------------------------------------------------------

void EnvironmentController::ShowWinPanel(const Level& level, int amountOfCoins) {
    RecordManager::StopRecord();
    // Touches stay off while the coins fly; ShowButtons turns them on again.
    UITouchHandler::Enabled = false;
    // The counters are reset before the rain starts, so that each arriving coin is counted against
    // this panel's amount.
    winAmountOfCoins = amountOfCoins;
    additionalCoinsAnimation = false;
    collectedAmount = 0;
    paidCoins = 0;
    winPanelOpen = true;
    if (environmentWinPanel) {
        environmentWinPanel->Show(level);
        // The trigger is moved only after Show, which lays out the coin image whose position
        // CoinGatherPoint returns.
        if (coinsGatherTrigger) coinsGatherTrigger->transform().position(environmentWinPanel->CoinGatherPoint());
    }
    CoinsRain::RainCoins(winAmountOfCoins);
    Log::Info("获得" + std::to_string(amountOfCoins) + "金币");
    // No coin will arrive to bring the buttons up, so they come at once.
    if (winAmountOfCoins <= 0 && environmentWinPanel) environmentWinPanel->ShowButtons();
}

// Credits the difference between what is won and what is paid. With 20 won and nothing paid it
// pays 20; if a video then raises the win to 100, the next call pays 80, and one after that
// returns false.
bool EnvironmentController::PayWinCoins() {
    if (winAmountOfCoins <= paidCoins) return false;
    GameController::CollectCoins(winAmountOfCoins - paidCoins);
    paidCoins = winAmountOfCoins;
    return true;
}

void EnvironmentController::CollectCoin() {
    // Coins still in the air after CloseWinPanel end here, so they cannot bring up the buttons or
    // the lucky box.
    if (!winPanelOpen) return;
    collectedAmount += 1;
    // The value handed to the sound climbs with progress: of 10 coins the first gives 0.75 + 0.05
    // = 0.8 and the last 1.25. The zero test avoids a division by zero.
    const float share = winAmountOfCoins > 0 ? static_cast<float>(collectedAmount) / winAmountOfCoins : 1.0f;
    GameAudioController::PlayFinalCoinCollect(0.75f + 0.5f * share);
    if (WinGameUI* win = WinGameUI::Instance()) win->CollectCoin(collectedAmount);
    if (environmentWinPanel) environmentWinPanel->ShowCollected(collectedAmount);
    // The test for equality lets just the last coin through, so what follows runs once per rain.
    // After a video the target is higher, and the count goes on from where the first rain stopped.
    if (collectedAmount != winAmountOfCoins) return;
    if (!additionalCoinsAnimation) {
        if (environmentWinPanel) environmentWinPanel->ShowButtons();
        return;
    }
    // The last coin of the video rain: no button is left to press, so the coins are paid and the
    // panel closed from here.
    UITouchHandler::Enabled = true;
    PayWinCoins();
    if (environmentWinPanel) environmentWinPanel->HideWinCanvas();
    // As on the normal button's way: home waits until the lucky box is up, or it would open at home.
    GameController::isReturnActive = false;
    StartCoroutine(GameController::TransferToLuckyBox());
}

bool EnvironmentController::CollectCoins() { return PayWinCoins(); }

void EnvironmentController::CloseWinPanel() {
    // The payment is tied to the open flag, so closing again credits nothing.
    if (winPanelOpen) PayWinCoins();
    winPanelOpen = false;
    if (environmentWinPanel) environmentWinPanel->HideWinCanvas();
}

void EnvironmentController::GetX3Click() {
    // The answer may come after this environment is destroyed, so the callback holds a weak
    // reference and tests it first.
    WeakRef<EnvironmentController> self(this);
    ADManager::ShowRewardedVideo([self](bool watched) {
        if (!self) return;
        if (!watched) {
            // Without a full viewing the plain win is still credited; paidCoins keeps the normal
            // button from paying it again.
            self->PayWinCoins();
            GameController::TurnsAfterRewardVideo += 1;
            return;
        }
        GameController::TurnsAfterRewardVideo = 0;
        // Must be computed before the amount is multiplied: for 20 coins the extra is 80 and the
        // new total 100, whereas the other order would give 400.
        const int extra = (kRewardMultiplier - 1) * self->winAmountOfCoins;
        self->winAmountOfCoins *= kRewardMultiplier;
        UITouchHandler::Enabled = false;
        // Tells CollectCoin that the next time the count is complete it should pay and move on to
        // the lucky box, not show the buttons.
        self->additionalCoinsAnimation = true;
        CoinsRain::RainCoins(extra);
    });
}

void EnvironmentController::GetMulReward(bool flag) {
    const std::string location = flag ? "WinPanel" : "LosePanel";
    ADManager::WatchAD(
        [] {
            // Read before getCoinAmount is overwritten below. With 30 coins the screen shows 150,
            // while 30 * 4 = 120 is what goes to CollectCoins.
            const int shown = GameController::getCoinAmount * kRewardMultiplier;
            // One paid video per opening of a screen: a second answer finds its button off.
            WinGameUI* win = WinGameUI::Instance();
            LoseGameUI* lose = LoseGameUI::Instance();
            // A visible win screen takes precedence; the lose screen is considered only when the
            // win screen is absent or not showing. If neither can take the reward, nothing is
            // credited.
            if (win && win->IsShowPanel()) {
                if (!win->mulButtonActive) return;
                win->CollectCoin(shown);
                win->SetGetMulButtonActive(false);
            } else if (lose && lose->mulButtonActive) {
                lose->CollectCoin(shown);
                lose->SetGetMulButtonActive(false);
            } else {
                return;
            }
            GameController::getCoinAmount *= 4;
            GameController::CollectCoins(GameController::getCoinAmount);
            MiniManage::ReportEvent("video", "WinPanel", "GetMulCoinVideo_Success", "2");
        },
        [] { LTToastManager::Show("取消看视频获得奖励"); }, location, "GetMulCoinVideoStart", "1");
    MiniManage::ReportEvent("button", location, "GetMulRewardButton", "0");
}
