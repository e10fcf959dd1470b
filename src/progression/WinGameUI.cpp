/*
 * Wires the win panel's buttons, chooses which way on is offered and, when the panel goes from
 * hidden to shown, fills in the result, credits the coins and sends the reports. The figures are
 * read from GameController's static state, so they must be final before the panel opens.
 * NextLvButtonEvent closes the panel before it asks for the next level.
 */
#include "progression/WinGameUI.h"

#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/RankManager.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"

namespace {
const Color kEnabledTint{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDisabledTint{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void WinGameUI::Init() {
    UIBase<WinGameUI>::Init();
    AddButtonListener(ReturnHomeButton, [] { GameController::ReturnMainInterface(true); });
    AddButtonListener(GetMulCoinButton, [] {
        if (EnvironmentController* environment = LevelController::Environment) environment->GetMulReward(true);
    });
    AddButtonListener(NextLvButton, [this] { NextLvButtonEvent(); });
    IsShowPanel(false);
}

void WinGameUI::ShowWinPanelEvent(bool value) {
    if (value) MiniManage::showInterstitialAd();
    IsShowPanel(value);
    // Level ids count from 0: with 10 challenge levels, ids 0 to 8 offer the next level, while id
    // 9 offers the way home, as does a main level.
    const bool nextChallenge =
        GameController::levelType == LevelType::challenge &&
        GameController::CurrentLevelId() < GameController::LevelDatabase().ChallengeLevelsCount() - 1;
    SetSelfActive(NextLvButton, nextChallenge);
    SetSelfActive(ReturnHomeButton, !nextChallenge);
}

void WinGameUI::ShowPanelEvent(bool value) {
    // Taken before the base call, which may change isShowPanel. Showing a panel that is already
    // open stops below, so its coins are not credited twice.
    const bool opening = value && !isShowPanel;
    UIBase<WinGameUI>::ShowPanelEvent(value);
    if (!opening) return;
    SetText(GetCoinAmountText, std::to_string(GameController::getCoinAmount));
    SetText(TimeCountDownText, GameController::GetFinishLevelTime());
    SetText(StepRemainText, GameController::GetFinishLevelStepRemain());
    SetGetMulButtonActive(true);
    GameController::CollectCoins(GameController::getCoinAmount);
    GameAudioController::PlayWinAudio();
    MiniManage::showBannerAd(true);
    if (RankManager* rank = RankManager::Instance(); rank && GameController::levelType == LevelType::main)
        rank->SetImRankData(std::to_string(static_cast<int>(GameController::HadUseTime)));
    MiniManage::ReportEvent("normal", "GamePanel",
                            "WinGame_lv" + std::to_string(GameController::CurrentLevelId() + 1), "0");
}

void WinGameUI::NextLvButtonEvent() {
    ShowWinPanelEvent(false);
    GameController::NextLevelNew();
}

void WinGameUI::CollectCoin(int amount) { SetText(GetCoinAmountText, "+" + std::to_string(amount)); }

void WinGameUI::SetGetMulButtonActive(bool value) {
    SetButtonActive(GetMulCoinButton, value);
    SetImageColor(GetMulCoinButton, value ? kEnabledTint : kDisabledTint);
}
