/*
 * Drives the win screen: ShowWinPanelEvent slides the frame and picks the way on, while
 * ShowPanelEvent fills in the results and pays the coins when the panel turns from hidden to
 * shown. The results are read from GameController at that moment, so they must be final before the
 * panel is shown.
 */
#include "progression/WinGameUI.h"

#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "progression/LevelBest.h"
#include "progression/StrengthUI.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"

void WinGameUI::Init() {
    ResultScreenUI<WinGameUI>::Init();
    AddButtonListener(ReturnHomeButton, [this] { ReturnHomeButtonEvent(); });
    // mulButtonActive is checked at click time, so a used offer can't ask for the reward again.
    AddButtonListener(GetMulCoinButton, [this] {
        if (!mulButtonActive) return;
        if (EnvironmentController* environment = LevelController::Environment) environment->GetMulReward(true);
    });
    AddButtonListener(NextLvButton, [this] { NextLvButtonEvent(); });
    CloseAtOnce(WinGameMain, kHiddenPosition);
}

void WinGameUI::ShowWinPanelEvent(bool value) {
    MoveFrame(WinGameMain, value, kShownPosition, kHiddenPosition);
    // Ids count from 0: with 10 challenge levels, ids 0 to 8 offer the next level, while id 9 and
    // main levels offer home.
    const bool nextChallenge =
        GameController::levelType == LevelType::challenge &&
        GameController::CurrentLevelId() < GameController::LevelDatabase().ChallengeLevelsCount() - 1;
    SetSelfActive(NextLvButton, nextChallenge);
    SetSelfActive(ReturnHomeButton, !nextChallenge);
}

void WinGameUI::ShowPanelEvent(bool value) {
    // Taken before the base call, which handles the new visibility; a repeated show must not pay
    // again.
    const bool opening = value && !isShowPanel;
    ResultScreenUI<WinGameUI>::ShowPanelEvent(value);
    if (!opening) return;
    SetText(GetCoinAmountText, std::to_string(GameController::getCoinAmount));
    SetText(TimeCountDownText, GameController::GetFinishLevelTime());
    SetText(StepRemainText, GameController::GetFinishLevelStepRemain());
    ShowBest();
    OfferMultiply();
    GameController::CollectCoins(GameController::getCoinAmount);
    GameAudioController::PlayWinAudio();
    MiniManage::showBannerAd(true);
    // The cast drops fractions: 83.9 s is reported as 83.
    if (GameController::levelType == LevelType::main)
        rankReport.Invoke(static_cast<int>(GameController::HadUseTime));
    MiniManage::ReportEvent("normal", "GamePanel",
                            "WinGame_lv" + std::to_string(GameController::CurrentLevelId() + 1), "0");
}

void WinGameUI::ShowBest() {
    const int cars =
        LevelController::CurrentLevel ? static_cast<int>(LevelController::CurrentLevel->movableObjects.size()) : 0;
    // Steps used are the limit minus what remains: 30 allowed with 12 left counts as 18.
    const LevelBestRecord best = LevelBest::Record(LevelBest::CurrentLevelKey(),
                                                   GameController::maxStepRemain - GameController::curStepRemain,
                                                   static_cast<int>(GameController::HadUseTime), cars);
    SetText(BestText,
            "最佳  用时 " + StrengthUI::CheckTimeToString(best.seconds) + "  步数 " + std::to_string(best.steps));
}

void WinGameUI::NextLvButtonEvent() {
    if (!IsOpenOrOpening()) return;
    // Closing first makes IsOpenOrOpening() false, so a second tap during the exit can't skip a
    // level.
    ShowWinPanelEvent(false);
    GameController::NextLevelNew();
}

void WinGameUI::ReturnHomeButtonEvent() {
    if (IsOpenOrOpening()) GameController::ReturnMainInterface(true);
}

void WinGameUI::ShareButtonEvent() { Share("WinGameShareButton"); }
