/*
 * Passes a video request to the installed host, or answers not watched when there is none;
 * ScriptedVideoHost answers from its script before the call returns.
 */
#include "platform/RewardedVideoHost.h"

#include "engine/core/Log.h"

namespace {
std::shared_ptr<RewardedVideoHost>& Installed() {
    static std::shared_ptr<RewardedVideoHost> host;
    return host;
}
}  // namespace

void RewardedVideoHost::Install(std::shared_ptr<RewardedVideoHost> host) { Installed() = std::move(host); }

RewardedVideoHost* RewardedVideoHost::Current() { return Installed().get(); }

void RewardedVideoHost::Show(Done done) {
    if (RewardedVideoHost* host = Current()) {
        host->ShowRewardedVideo(std::move(done));
        return;
    }
    Log::Warning("RewardedVideoHost: no host to show a rewarded video; nothing is granted");
    if (done) done(false);
}

void ScriptedVideoHost::ShowRewardedVideo(Done done) {
    ++requests;
    bool watched = defaultAnswer;
    if (!answers.empty()) {
        watched = answers.front();
        answers.pop_front();
    }
    // Runs last, with the script already advanced, so a request made inside done takes the next
    // answer.
    if (done) done(watched);
}
