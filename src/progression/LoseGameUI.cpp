/*
 * Opens the lose screen, pays out its coins and leads on to a retry or the main menu.
 * ShowLosePanelEvent is the entry: it refuses an ended level, moves the frame and picks the
 * buttons for the level type. ShowPanelEvent does the work that belongs to one opening, such as
 * the payout, and the retry and home handlers check that the screen is open or opening before they
 * leave it.
 */
#include "progression/LoseGameUI.h"

#include "engine/core/Log.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"

void LoseGameUI::Init() {
    ResultScreenUI<LoseGameUI>::Init();
    AddButtonListener(ReturnHomeButton, [this] { ReturnHomeButtonEvent(); });
    AddButtonListener(BackHomeButton, [this] { ReturnHomeButtonEvent(); });
    AddButtonListener(GetMulCoinButton, [this] {
        if (!mulButtonActive) return;
        if (EnvironmentController* environment = LevelController::Environment) environment->GetMulReward(false);
    });
    AddButtonListener(AgainButton, [this] { AgainButtonEvent(); });
    CloseAtOnce(LoseGameMain, kHiddenPosition);
}

void LoseGameUI::ShowLosePanelEvent(bool value) {
    // A level that has ended, won or skipped, cannot be lost any more.
    if (value && LevelController::isFinish) {
        Log::Info("LoseGameUI: the level has already ended; no lose screen");
        return;
    }
    Log::Info("---LosePnl---Show---ShowLosePanelEvent---");
    MoveFrame(LoseGameMain, value, kShownPosition, kHiddenPosition);
    GameController::IsActiveTimeCountDown(false);
    // Closing ends here, leaving title and buttons as they are while the frame moves out.
    if (!value) return;
    RecordManager::StopRecord();
    const bool challenge = GameController::levelType == LevelType::challenge;
    SetText(TitleText, challenge ? kChallengeTitle : kMainTitle);
    SetSelfActive(AgainButton, challenge);
    SetSelfActive(ReturnHomeButton, !challenge);
}

void LoseGameUI::ShowPanelEvent(bool value) {
    // Taken before the base class sees the new value; a repeated true on an open screen then pays
    // no coins again.
    const bool opening = value && !isShowPanel;
    ResultScreenUI<LoseGameUI>::ShowPanelEvent(value);
    if (!opening) return;
    Log::Info("---LosePnl---Show---ShowPanelEvent---");
    // Level ids start at 0 and are reported from 1: id 4 becomes LoseGame_lv5.
    MiniManage::ReportEvent("normal", "GamePanel",
                            "LoseGame_lv" + std::to_string(GameController::CurrentLevelId() + 1), "0");
    SetText(GetCoinAmountText, std::to_string(GameController::getCoinAmount));
    OfferMultiply();
    GameController::CollectCoins(GameController::getCoinAmount);
    GameAudioController::PlayLoseAudio();
    MiniManage::showBannerAd(true);
}

void LoseGameUI::AgainButtonEvent() {
    if (!IsOpenOrOpening()) return;
    ShowLosePanelEvent(false);
    GameController::ReplayLevel();
}

void LoseGameUI::ReturnHomeButtonEvent() {
    if (IsOpenOrOpening()) GameController::ReturnMainInterface(true);
}

void LoseGameUI::ShareButtonEvent() { Share("LoseGameShareButton"); }
