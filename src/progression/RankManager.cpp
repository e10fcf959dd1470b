/*
 * Turns each time the win screen reports into decimal text and submits it as a routine that waits
 * for the end of the frame and counts it; only the registered instance subscribes or unsubscribes.
 */
#include "progression/RankManager.h"

#include "progression/WinGameUI.h"

void RankManager::Awake() {
    Singleton<RankManager>::Awake();
    if (!isInstance()) return;
    reportId_ = WinGameUI::rankReport.Add([this](int seconds) { SetImRankData(std::to_string(seconds)); });
}

void RankManager::OnDestroy() {
    if (isInstance()) WinGameUI::rankReport.Remove(reportId_);
    Singleton<RankManager>::OnDestroy();
}

void RankManager::SetImRankData(const std::string& value) { StartCoroutine(Submit(value)); }

void RankManager::GetImRankData() {}

Routine RankManager::Submit(std::string) {
    co_await WaitForEndOfFrame{};
    ++submissions_;
}
