#include "progression/TipUI.h"

#include "engine/core/Log.h"

namespace {
constexpr float kGlowAfter = 2.0f;
constexpr float kHideAfter = 2.0f;
}  // namespace

void TipUI::Init() {
    UIBase<TipUI>::Init();
    IsShowPanel(true);
    Log::Info("tip 初始化");
    SetSelfActive(tipFrame, false);
}

Routine TipUI::ShowTips() {
    SetSelfActive(tipFrame, true);
    co_await WaitForSeconds{kGlowAfter + kHideAfter};
    SetSelfActive(tipFrame, false);
}
