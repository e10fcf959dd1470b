#pragma once
// Where a rewarded video is shown: the host of the build (on desktop and web an in-game overlay; in tests a
// scripted host). It answers each request once, on the main thread, with whether the video was watched to
// the end. Without an installed host no video can be shown and every request answers not watched (logged).

#include <deque>
#include <functional>
#include <memory>

class RewardedVideoHost {
public:
    using Done = std::function<void(bool watched)>;
    virtual ~RewardedVideoHost() = default;
    virtual void ShowRewardedVideo(Done done) = 0;

    static void Install(std::shared_ptr<RewardedVideoHost> host);
    static RewardedVideoHost* Current();
    // Asks the installed host.
    static void Show(Done done);
};

// A host that answers at once from a script: each request takes the next answer, and the default one once
// the script is used up.
class ScriptedVideoHost : public RewardedVideoHost {
public:
    explicit ScriptedVideoHost(bool answerOnceScriptEnds = true) : defaultAnswer(answerOnceScriptEnds) {}
    void ShowRewardedVideo(Done done) override;

    std::deque<bool> answers;
    bool defaultAnswer;
    int requests = 0;
};
