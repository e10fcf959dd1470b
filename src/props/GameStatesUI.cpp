/*
 * Runs the prop offers of the in-level HUD and keeps the prop buttons in step with the uses left.
 * A prop button leads through its Use handler and IsShow event to ShowOffer, which opens the
 * frame. The offer's video button goes through GetPropByAD to ApplyWatchedUse, which closes the
 * offer, applies the use and redraws the labels. The decline button closes the offer and may open
 * the lose screen. The five isShow flags record which offers are open, and the countdown and touch
 * input are derived from them, so a flag has to be written before either is updated.
 */
#include "props/GameStatesUI.h"

#include <vector>

#include "common/TimerManager.h"
#include "engine/canvas/RectTransform.h"
#include "flow/GameController.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "progression/DataManager.h"
#include "progression/LoseGameUI.h"
#include "progression/StrengthUI.h"
#include "props/PropFeedback.h"
#include "props/PropIndex.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/UITouchHandler.h"
#include "ui/UISubManager.h"

namespace {
constexpr int kRemoveAmountWithoutAds = 20;
constexpr int kFallbackTimeAmount = 60;
const Color kUsable{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSpent{0.5f, 0.5f, 0.5f, 1.0f};

// The offers of steps, remove-car and time take the banner strip with them.
bool OfferShowsBanner(int index) { return index <= PropIndex::kAddTime; }

// Ids count from 1, so index 0 is reported as "1".
std::string PropId(int index) { return std::to_string(index + 1); }

std::string LevelNumber() { return std::to_string(GameController::CurrentLevelId() + 1); }

// Null for an index outside the loaded props; callers then treat the prop as having 0 uses. The
// pointer is for immediate use: the video callback looks the prop up again instead of keeping one
// across the wait.
const PropInfor* Infor(int index) {
    if (index < 0 || index >= static_cast<int>(DataManager::PropInfors.size())) return nullptr;
    return &DataManager::PropInfors[static_cast<std::size_t>(index)];
}

// The amount the offer promises: the next use's, or a fallback once none is left.
int OfferAmount(int index) {
    // Tested before the uses, so without ads the remove-car offer promises this amount even when
    // no use is left.
    if (index == PropIndex::kRemoveCar && !MiniManage::isHaveAD) return kRemoveAmountWithoutAds;
    if (DataManager::CheckPropDataHaveUseTimes(index)) return DataManager::CurrentPropCount(index);
    // With no use left, time falls back to 60 and every other prop to 1.
    return index == PropIndex::kAddTime ? kFallbackTimeAmount : 1;
}

std::string Blue(int amount) { return "<color='#0062ff'>" + std::to_string(amount) + "</color>"; }

// The default case serves the transparent prop, and would also catch an index that has no case of
// its own.
std::string AmountLine(int index, int amount) {
    switch (index) {
        case PropIndex::kAddSteps:
            return "补充步数" + Blue(amount) + "步";
        case PropIndex::kRemoveCar:
            return "随机移除" + Blue(amount) + "辆车";
        case PropIndex::kAddTime:
            return "补充时间" + Blue(amount) + "秒";
        case PropIndex::kShortenCar:
            return "指定" + Blue(amount) + "辆长车辆缩短";
        default:
            return "指定" + Blue(amount) + "辆车辆变得透明\n持续一回合";
    }
}

// The short caption under a prop button.
std::string ButtonCaption(int index, int amount) {
    switch (index) {
        case PropIndex::kAddSteps:
            return "+" + std::to_string(amount) + "步";
        case PropIndex::kRemoveCar:
            return "移走" + std::to_string(amount) + "辆";
        case PropIndex::kAddTime:
            return "+" + std::to_string(amount) + "秒";
        case PropIndex::kShortenCar:
            return "缩短" + std::to_string(amount) + "辆";
        default:
            return "透明" + std::to_string(amount) + "辆";
    }
}

// One use spent out of three ends in "1/3"; an unknown prop gives "0/0". The colon is the only
// difference between the two forms.
std::string UsesLine(int index, bool withColon) {
    const PropInfor* infor = Infor(index);
    const int used = infor ? infor->CurUseTimes : 0;
    const int max = infor ? infor->MaxUseTimes : 0;
    return std::string(withColon ? "已使用次数:" : "已使用次数") + std::to_string(used) + "/" +
           std::to_string(max);
}

// Without a timer manager the action is dropped, not run at once. A delay of 0 is handed to the
// timer manager as well.
void After(float delay, std::function<void()> action) {
    if (TimerManager* timers = TimerManager::Instance())
        timers->AddTimer(std::move(action), delay);
    else
        Log::Error("GameStatesUI: no TimerManager; an offer's mask keeps its state");
}

// A missing object counts as having no children, so the loops over the prop row simply do not run.
int ChildCount(const GameObject* object) { return object ? object->transform().childCount() : 0; }

void OpenLoseScreen() {
    if (LoseGameUI* lose = LoseGameUI::Instance()) lose->ShowLosePanelEvent(true);
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------------------

void GameStatesUI::Init() {
    UIBase<GameStatesUI>::Init();
    // In creation mode this puts every frame in its closed place without touching banner,
    // countdown or touch input.
    for (int i = 0; i < kPropCount; ++i) ShowOffer(i, false, true);
    IsShowPanel(false);
    BtnInit();
    // Adding steps and time has no button: those offers open when steps or time run out.
    SetSelfActive(PropGroupName(PropIndex::kAddSteps), false);
    SetSelfActive(PropGroupName(PropIndex::kAddTime), false);
    // Comes after the two groups are hidden, because the layout gives a slot to each active child.
    LayoutPropRow();
}

// Offers are closed only when the panel goes from hidden to shown. Showing a panel that is already
// up leaves an open offer alone.
void GameStatesUI::ShowPanelEvent(bool value) {
    // An offer left open when the last level ended (its car drove out under it) does not greet the next one.
    if (value && !isShowPanel) CloseOffers();
    UIBase<GameStatesUI>::ShowPanelEvent(value);
}

// Passes creation as true, so banner, countdown and touch input keep the state they have; only
// frame, flag and mask change.
void GameStatesUI::CloseOffers() {
    for (int i = 0; i < kPropCount; ++i)
        if (IsOfferOpen(i)) ShowOffer(i, false, true);
}

void GameStatesUI::BtnInit() {
    // The button has the same widget name in every prop group, so the listener must be added
    // through the group. A group that is not found is skipped.
    const auto onGroupButton = [this](int index, std::function<void()> handler) {
        if (UISubManager* group = GetUISubManager(PropGroupName(index)))
            group->AddButtonListener(PropButton, std::move(handler));
    };
    onGroupButton(PropIndex::kAddSteps, [this] { UseAddStepRemainPropButton(PropIndex::kAddSteps); });
    onGroupButton(PropIndex::kRemoveCar, [this] { UseRemoveCarPropButton(PropIndex::kRemoveCar, 2); });
    onGroupButton(PropIndex::kAddTime, [this] { UseAddTimeCountDownPropButton(PropIndex::kAddTime, 50); });
    onGroupButton(PropIndex::kShortenCar, [this] { UseReduceCarPropButton(PropIndex::kShortenCar, 1); });
    onGroupButton(PropIndex::kHyalineCar, [this] { UseHyalineCarPropButton(PropIndex::kHyalineCar, 1); });
    for (int i = 0; i < kPropCount; ++i)
        AddButtonListener(GetButton[static_cast<std::size_t>(i)], [this, i] { GetPropByAD(i); });
    // Declining steps, remove-car or time can end in the lose screen, so these go through their
    // own handlers. Declining the other two just closes the offer.
    AddButtonListener(NotGetButton[PropIndex::kAddSteps], [this] { NotGetAddStepPropButtonEvent(); });
    AddButtonListener(NotGetButton[PropIndex::kRemoveCar], [this] { NotGetRemoveCarPropButtonEvent(); });
    AddButtonListener(NotGetButton[PropIndex::kAddTime], [this] { NotGetAddTimeCountDownPropButtonEvent(); });
    AddButtonListener(NotGetButton[PropIndex::kShortenCar], [this] { IsShowReduceCarEvent(false); });
    AddButtonListener(NotGetButton[PropIndex::kHyalineCar], [this] { IsShowHyalineCarEvent(false); });
}

// ---- values ------------------------------------------------------------------------------------------------

void GameStatesUI::ChangeStepRemain(int stepCount) { SetText(CurStepRemainText, std::to_string(stepCount)); }

void GameStatesUI::ChangeCurTimeCountDown(int time) {
    SetText(CurTimeCountDownText, StrengthUI::CheckTimeToString(time));
}

// ---- offers ------------------------------------------------------------------------------------------------

template <typename Self>
auto& GameStatesUI::FlagOf(Self& self, int index) {
    // Self is const or non-const, so one switch serves both the writable OfferFlag and the const
    // IsOfferOpen. The return type is deduced from this body, so the definition has to stay above
    // both of them.
    switch (index) {
        case PropIndex::kAddSteps:
            return self.isShowAddStep;
        case PropIndex::kRemoveCar:
            return self.isShowRemoveCar;
        case PropIndex::kAddTime:
            return self.isShowAddTimeCountDown;
        case PropIndex::kShortenCar:
            return self.isShowReduceCar;
        default:
            return self.isShowHyalineCar;
    }
}

bool& GameStatesUI::OfferFlag(int index) { return FlagOf(*this, index); }

bool GameStatesUI::IsOfferOpen(int index) const { return FlagOf(*this, index); }

// Lists the flags by hand, apart from the switch in FlagOf: a further offer must be added in both
// places, or the countdown would resume under it. isShowPropButton concerns the row and is left
// out on purpose of this test.
bool GameStatesUI::AnyOfferOpen() const {
    return isShowAddStep || isShowRemoveCar || isShowAddTimeCountDown || isShowReduceCar || isShowHyalineCar;
}

// The panel must be up as well: a flag still set on a hidden panel, or no instance at all, gives
// false.
bool GameStatesUI::IsOfferShown() {
    const GameStatesUI* hud = Instance();
    return hud && hud->isShowPanel && hud->AnyOfferOpen();
}

void GameStatesUI::IsShowAddStepEvent(bool value) { ShowOffer(PropIndex::kAddSteps, value); }
void GameStatesUI::IsShowRemoveCarEvent(bool value) { ShowOffer(PropIndex::kRemoveCar, value); }
void GameStatesUI::IsShowAddTimeCountDownEvent(bool value) { ShowOffer(PropIndex::kAddTime, value); }
void GameStatesUI::IsShowReduceCarEvent(bool value) { ShowOffer(PropIndex::kShortenCar, value); }
void GameStatesUI::IsShowHyalineCarEvent(bool value) { ShowOffer(PropIndex::kHyalineCar, value); }

// Opening and closing share this path. An opening is reported and its texts are rewritten before
// the frame starts to move, so the player sees current numbers as it slides in.
void GameStatesUI::ShowOffer(int index, bool value, bool creation) {
    const auto i = static_cast<std::size_t>(index);
    if (!creation && OfferShowsBanner(index)) MiniManage::showBannerAd(value);
    if (value) {
        ReportOfferOpened(index);
        PropFrameFresh();
    }
    DoFadeFrame(MainFrame[i], value ? kOfferOpenPosition : kOfferClosedPosition, value, kOfferFade);
    // Set before the AnyOfferOpen tests below, which must already see the new state. If steps and
    // time are both open and steps closes, its flag is false here, time still counts, and the
    // countdown stays paused.
    OfferFlag(index) = value;
    if (value) {
        DOScaleFrame(GetButton[i], 1.0f, 1.2f, 1.0f);
        GameController::IsActiveTimeCountDown(false);
    } else if (!creation && !AnyOfferOpen()) {
        // With two offers open (steps and time ran out together) the countdown waits for the second.
        GameController::IsActiveTimeCountDown(true);
    }
    // The steps offer switches touch input right away; for the other offers it changes in the
    // timer callback below.
    if (!creation && index == PropIndex::kAddSteps) UITouchHandler::Enabled = !AnyOfferOpen();
    // Replaces the text PropFrameFresh has just written with the form without a colon, so it has
    // to come after that call.
    if (value) SetText(UsesText[i], UsesLine(index, false));
    // The timer may fire after this object is gone, so the callback holds a weak reference and
    // checks it first.
    WeakRef<GameStatesUI> self(this);
    After(value ? 0.0f : kOfferFade, [self, index, creation] {
        if (!self) return;
        // The mask follows the offer as it is now: reopened within the fade, it stays up.
        self->SetSelfActive(self->Mask[static_cast<std::size_t>(index)], self->IsOfferOpen(index));
        // After a close this runs when the fade of 0.5 seconds is over, and input returns only if
        // no other offer is open by then.
        if (!creation) UITouchHandler::Enabled = !self->AnyOfferOpen();
    });
}

// The use number sent is that of the coming use: with 0 spent it is 1.
void GameStatesUI::ReportOfferOpened(int index) {
    const PropInfor* infor = Infor(index);
    MiniManage::ReportEvent("normal", "GamePanel", "PropPanel_id" + PropId(index), "0", LevelNumber(),
                            std::to_string((infor ? infor->CurUseTimes : 0) + 1),
                            std::to_string(DataManager::CurrentPropCount(index)),
                            std::to_string(DataManager::CurrentPropRange()));
}

// With steps and uses both left, declining just returns to the board. Either one at zero means the
// lose screen.
void GameStatesUI::NotGetAddStepPropButtonEvent() {
    IsShowAddStepEvent(false);
    if (GameController::curStepRemain <= 0 || !DataManager::CheckPropDataHaveUseTimes(PropIndex::kAddSteps))
        OpenLoseScreen();
}

// No steps or time are at stake here, so only running out of uses leads to the lose screen.
void GameStatesUI::NotGetRemoveCarPropButtonEvent() {
    IsShowRemoveCarEvent(false);
    if (!DataManager::CheckPropDataHaveUseTimes(PropIndex::kRemoveCar)) OpenLoseScreen();
}

void GameStatesUI::NotGetAddTimeCountDownPropButtonEvent() {
    IsShowAddTimeCountDownEvent(false);
    if (GameController::curTimeCountDown <= 0.0f || !DataManager::CheckPropDataHaveUseTimes(PropIndex::kAddTime))
        OpenLoseScreen();
}

// ---- buying a use ------------------------------------------------------------------------------------------

void GameStatesUI::GetPropByAD(int index) {
    const PropInfor* infor = Infor(index);
    if (!infor) return;
    // Remembers which use the video is for. If the count was 1 at the tap, an answer that finds
    // any other count is ignored. A repeated answer is stopped by the offer flag, since applying
    // the use closes the offer first.
    const int use = infor->CurUseTimes;
    const std::string amount = std::to_string(DataManager::CurrentPropCount(index));
    const std::string band = std::to_string(DataManager::CurrentPropRange());
    WeakRef<GameStatesUI> self(this);
    auto success = [self, index, use] {
        // A video that answers after its offer was declined, or after the level moved on, buys nothing.
        const PropInfor* now = Infor(index);
        if (!self || !self->IsOfferOpen(index) || !now || now->CurUseTimes != use) {
            Log::Info("GameStatesUI: a video answered for prop " + PropId(index) + " whose offer is closed");
            return;
        }
        // Sent before the use is applied, so amount and range are read while they still describe
        // the use just bought.
        MiniManage::ReportEvent("video", "GamePanel", "GetProp_id" + PropId(index) + "_Success", "2",
                                LevelNumber(), std::to_string(use + 1),
                                std::to_string(DataManager::CurrentPropCount(index)),
                                std::to_string(DataManager::CurrentPropRange()));
        self->ApplyWatchedUse(index);
    };
    ADManager::WatchAD(std::move(success), "GamePanel", "GetProp_id" + PropId(index) + "_Start", "1",
                       LevelNumber(), std::to_string(use + 1), amount, band);
}

void GameStatesUI::ApplyWatchedUse(int index) {
    // Closing clears the flag first, so the AnyOfferOpen test below looks only at the other
    // offers. It also restarts the countdown if none is open.
    ShowOffer(index, false);
    DataManager::UseProp(index);
    // More time lets the countdown run, but not under another offer still waiting for the player.
    if (AnyOfferOpen()) GameController::IsActiveTimeCountDown(false);
    // Button and texts are refreshed after UseProp so that they are drawn from the data as it
    // stands once the use has been applied.
    ResetPropButton(index, false);
    PropFrameFresh();
}

// ---- prop buttons ------------------------------------------------------------------------------------------

void GameStatesUI::UseAddStepRemainPropButton(int index) {
    const bool haveUse = DataManager::CheckPropDataHaveUseTimes(index);
    Log::Info(std::string("点击道具  ") + (haveUse ? "True" : "False") +
              (DataManager::CheckPropDataCanUse(index) ? "True" : "False"));
    // Refreshed ahead of the uses check, so the labels are current even when the tap is refused.
    // The other Use handlers keep the same order.
    PropFrameFresh();
    // Refuse returns void, so this return only shows the message and leaves the handler.
    if (!haveUse) return PropFeedback::Refuse("本关补充步数已用完");
    IsShowAddStepEvent(true);
}

void GameStatesUI::UseRemoveCarPropButton(int index, int /*count*/) {
    PropFrameFresh();
    if (!DataManager::CheckPropDataHaveUseTimes(index)) return PropFeedback::Refuse("本关移除车辆已用完");
    IsShowRemoveCarEvent(true);
}

void GameStatesUI::UseAddTimeCountDownPropButton(int index, int /*count*/) {
    PropFrameFresh();
    if (!DataManager::CheckPropDataHaveUseTimes(index)) return PropFeedback::Refuse("本关补充时间已用完");
    // Read for the log line only; whether the icon is shown does not decide if the offer opens.
    bool iconShown = false;
    if (UISubManager* group = GetUISubManager(PropGroupName(index)))
        if (GameObject* icon = group->GetWidgetObject(AddIcon)) iconShown = icon->activeSelf();
    Log::Info(std::string("图标显示  ") + (iconShown ? "True" : "False"));
    Log::Info("点击加时间  --2");
    IsShowAddTimeCountDownEvent(true);
}

void GameStatesUI::UseReduceCarPropButton(int index, int /*count*/) {
    PropFrameFresh();
    if (!DataManager::CheckPropDataHaveUseTimes(index)) return PropFeedback::Refuse("本关缩短车辆已用完");
    IsShowReduceCarEvent(true);
}

void GameStatesUI::UseHyalineCarPropButton(int index, int /*count*/) {
    PropFrameFresh();
    if (!DataManager::CheckPropDataHaveUseTimes(index)) return PropFeedback::Refuse("本关透明车辆已用完");
    IsShowHyalineCarEvent(true);
}

// Rewrites texts for all props, but the only button look it updates is the shorten button's, which
// depends on the cars on the board as well as on uses.
void GameStatesUI::PropFrameFresh() {
    for (int i = 0; i < kPropCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        SetText(UsesText[s], UsesLine(i, true));
        SetText(AmountText[s], AmountLine(i, OfferAmount(i)));
        RefreshButtonLabels(i);
    }
    ResetProp_4Button();
}

void GameStatesUI::RefreshButtonLabels(int index) {
    UISubManager* group = GetUISubManager(PropGroupName(index));
    if (!group) return;
    const PropInfor* infor = Infor(index);
    // With 3 uses allowed and 1 spent the button shows 2.
    const int left = infor ? infor->MaxUseTimes - infor->CurUseTimes : 0;
    group->SetText(PropUsesText, std::to_string(left));
    group->SetText(PropAmountText, ButtonCaption(index, OfferAmount(index)));
}

// Combining the caller's answer with propButtonsEnabled here keeps a switched-off row grey
// whichever refresh runs. Code that sets a prop button directly has to test that flag itself, as
// IsShowPropButtonEvent does.
void GameStatesUI::SetPropButtonLook(int index, bool usable) {
    UISubManager* group = GetUISubManager(PropGroupName(index));
    if (!group) return;
    const bool on = usable && propButtonsEnabled;
    group->SetImageColor(PropButton, on ? kUsable : kSpent);
    group->SetButtonActive(PropButton, on);
}

// isActive only hides the add icon; the button itself follows the uses left. The icon needs both a
// use left and isActive false.
void GameStatesUI::ResetPropButton(int index, bool isActive) {
    const bool usable = DataManager::CheckPropDataHaveUseTimes(index);
    SetPropButtonLook(index, usable);
    if (UISubManager* group = GetUISubManager(PropGroupName(index))) {
        group->SetImageColor(AddIcon, usable ? kUsable : kSpent);
        group->SetSelfActive(AddIcon, usable && !isActive);
    }
    RefreshButtonLabels(index);
    // Shorten and transparent have conditions beyond uses left. These two calls come last to
    // correct the look set above, which knew only the uses.
    ResetProp_4Button();
    RestProp_5Btn(true);
}

// Passes whether the prop can be used now as isActive, so the add icon appears on props that have
// a use left but cannot be used yet.
void GameStatesUI::ResetPropButtonClickCount() {
    for (int i = 0; i < static_cast<int>(DataManager::PropInfors.size()); ++i)
        ResetPropButton(i, DataManager::CheckPropDataCanUse(i));
}

// The button needs a use left, a long car on the board and a counter of exactly 0. A counter of 1
// keeps it off, while -1 is first raised to 0 and so does not block it.
void GameStatesUI::ResetProp_4Button() {
    if (GameController::IsReduceCar < 0) GameController::IsReduceCar = 0;
    SetPropButtonLook(PropIndex::kShortenCar, DataManager::CheckPropDataHaveUseTimes(PropIndex::kShortenCar) &&
                                                  LevelObjectsSpawner::CheckExsitLongCar() &&
                                                  GameController::IsReduceCar == 0);
}

// True for isExsit skips the count of movables, and the calls in this class pass true. With false
// at least two movables are needed. The counter is treated as in ResetProp_4Button.
void GameStatesUI::RestProp_5Btn(bool isExsit) {
    if (GameController::IsHyaline < 0) GameController::IsHyaline = 0;
    SetPropButtonLook(PropIndex::kHyalineCar, DataManager::CheckPropDataHaveUseTimes(PropIndex::kHyalineCar) &&
                                                  (isExsit || LevelObjectsSpawner::MovablesCount() > 1) &&
                                                  GameController::IsHyaline == 0);
}

// ---- the prop row ------------------------------------------------------------------------------------------

bool GameStatesUI::Offered(int index) const {
    // A prop whose maximum is 0 in the current data, or that has no entry, gets no place in the
    // row.
    const PropInfor* infor = Infor(index);
    return infor && infor->MaxUseTimes > 0;
}

void GameStatesUI::IsShowPropButtonEvent(bool value) {
    isShowPropButton = value;
    // The child count is only an upper bound for the loop; the groups themselves are reached by
    // name.
    const int children = ChildCount(GetWidgetObject(PropPanel));
    for (int c = 0; c < children && c < kPropCount; ++c) {
        if (UISubManager* group = GetUISubManager(PropGroupName(c)))
            group->SetButtonActive(PropButton, value && propButtonsEnabled);
        // The steps and time groups are not touched here, so they stay hidden as Init left them.
        if (c == PropIndex::kRemoveCar || c == PropIndex::kShortenCar)
            SetSelfActive(PropGroupName(c), value && Offered(c));
        // Ignores value: the transparent prop's group stays visible when the row is switched off,
        // provided the level offers it.
        if (c == PropIndex::kHyalineCar) SetSelfActive(PropGroupName(c), Offered(c));
    }
    // The loop has set every button by value alone, so the shorten button's own conditions must be
    // applied again afterwards.
    ResetProp_4Button();
    if (value) {
        // Enabling the row must not wake a spent remove button or a transparent one still waiting for its tap.
        SetPropButtonLook(PropIndex::kRemoveCar, DataManager::CheckPropDataHaveUseTimes(PropIndex::kRemoveCar));
        RestProp_5Btn(true);
    }
    // Last, because showing or hiding a group changes how many slots there are to centre.
    LayoutPropRow();
}

void GameStatesUI::SetPropButtonEnable(bool isActive) {
    // Stored before the loop, since SetPropButtonLook reads it for each button. The false passed
    // below is the icon argument of ResetPropButton, not this state.
    propButtonsEnabled = isActive;
    const int children = ChildCount(GetWidgetObject(PropPanel));
    for (int c = 0; c < children && c < kPropCount; ++c) ResetPropButton(c, false);
}

void GameStatesUI::LayoutPropRow() {
    GameObject* row = GetWidgetObject(PropPanel);
    if (!row) return;
    std::vector<RectTransform*> shown;
    for (int c = 0; c < row->transform().childCount(); ++c) {
        Transform* child = row->transform().GetChild(c);
        // Hidden groups take no slot, so the remaining ones close up.
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) shown.push_back(rect);
    }
    // Besides having nothing to place, an empty list would make the unsigned size() - 1 below wrap
    // to a huge number.
    if (shown.empty()) return;
    // Half the row's span to the left of centre. Three buttons start at -0.5 * 150 * 2 = -150 and
    // stand at -150, 0 and 150; two stand at -75 and 75; a single one stands at 0. Each keeps its
    // own y.
    const float first = -0.5f * kPropSlotWidth * static_cast<float>(shown.size() - 1);
    for (std::size_t k = 0; k < shown.size(); ++k)
        shown[k]->anchoredPosition(
            {first + kPropSlotWidth * static_cast<float>(k), shown[k]->anchoredPosition().y});
}
