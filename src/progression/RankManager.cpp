#include "progression/RankManager.h"

void RankManager::SetImRankData(const std::string& value) { StartCoroutine(Submit(value)); }

void RankManager::GetImRankData() {}

Routine RankManager::Submit(std::string) {
    co_await WaitForEndOfFrame{};
    ++submissions_;
}
