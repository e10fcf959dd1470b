/*
 * Brings the bot from the scene's first frame to a finished loading screen, then presses play,
 * using the step and tap callbacks it was built with. PressPlay waits for nothing, so
 * PassAgreement has to have succeeded before it.
 */
#include "bot/BotFirstScene.h"

#include "engine/core/GameObject.h"
#include "layouts/ScreenPoint.h"
#include "screens/AgreementPnl.h"
#include "screens/LoadingUI.h"

namespace {
// 600 frames, ten seconds at 60 frames a second.
constexpr int kLoadingFrames = 10 * 60;
}  // namespace

bool BotFirstScene::TapObject(const char* name, std::string& failure) {
    const auto point = ScreenPoint::CentreOf(name);
    if (!point) {
        failure = std::string("the first scene shows no ") + name;
        return false;
    }
    return tap_(*point);
}

bool BotFirstScene::PassAgreement(std::string& failure) {
    // The scene's first frame runs the panel's start; a returning player is sent on at once.
    if (!step_()) return false;
    if (!GameObject::Find("AgreementPnl")) return true;
    if (GameObject::Find("AgreementFrame")) {
        if (!TapObject("ReadBox", failure) || !TapObject("AgreeButton", failure)) return false;
        // A tap that went through does not prove that the button took it; the stored agreement
        // does.
        if (!AgreementPnl::HasAgreed()) {
            failure = "agreeing stored no agreement";
            return false;
        }
    }
    for (int i = 0; i < kLoadingFrames; ++i) {
        const LoadingUI* loading = LoadingUI::Instance();
        if (loading && loading->IsLoad()) return true;
        if (!step_()) return false;
    }
    failure = "the loading screen never finished";
    return false;
}

bool BotFirstScene::PressPlay(std::string& failure) { return TapObject("MainPlayButton_N", failure); }
