#pragma once
// The host the bridge talks to: it is called by method name ("init", "showRewardedVideoAd_Host", ...), with at
// most one boolean argument, and answers later by sending callbacks by name ("Callback_RewardAd", ...). The
// answers may come from any thread; they wait in one queue until the bridge takes them on the main thread.
//
// The host of a build is installed once at start-up: on desktop the in-game overlay (OverlayHost), on the web
// the page's own JavaScript (WebHost), in tests and bots a scripted host (ScriptedHost). With none installed
// the bridge has no handle and skips every host call.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HostCallback {
    std::string method;
    std::string argument;
};

class NativeHost {
public:
    virtual ~NativeHost() = default;
    virtual void Call(const std::string& method, std::optional<bool> argument) = 0;
    // A host whose answers arrive elsewhere (the page's queue) moves them into the queue here; the bridge asks
    // before it takes the callbacks.
    virtual void CollectCallbacks() {}
    // For the log.
    virtual std::string Name() const = 0;

    static void Install(std::shared_ptr<NativeHost> host);
    static const std::shared_ptr<NativeHost>& Installed();

    // The way back. Safe from any thread.
    static void SendCallback(std::string method, std::string argument = {});
    // Everything sent so far, oldest first; the queue is left empty.
    static std::vector<HostCallback> TakeCallbacks();
};
