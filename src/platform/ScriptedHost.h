#pragma once
// The host of tests and bots: it records every call and answers as the test says. A rewarded video is watched
// to the end or closed early by the next scripted answer (the default once the script is used up); shown
// interstitials and banners restart their gates when resetsGates is set. With answersVideos off it answers no
// video, and the test sends the callbacks itself (NativeHost::SendCallback). Answers wait in the host's queue
// like a real host's, so the bridge runs them on its next frame.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/NativeHost.h"

struct HostCall {
    std::string method;
    std::optional<bool> argument;
    bool operator==(const HostCall&) const = default;
};

class ScriptedHost : public NativeHost {
public:
    explicit ScriptedHost(bool watchesByDefault = true) : watchesVideos(watchesByDefault) {}

    void Call(const std::string& method, std::optional<bool> argument) override;
    std::string Name() const override { return "ScriptedHost"; }

    int CountOf(const std::string& method) const;

    std::vector<HostCall> calls;
    std::deque<bool> videoAnswers;
    bool watchesVideos;
    bool answersVideos = true;
    bool resetsGates = true;
};
