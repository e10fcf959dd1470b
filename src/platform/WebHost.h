#pragma once
// The web's host: the page's own JavaScript (web/index.html) shows the ads as an HTML overlay over the canvas
// and vibrates through the browser. Calls cross to the page by method name; the page's answers are taken
// into the host's queue on each frame of the bridge.

#ifdef __EMSCRIPTEN__

#include "platform/NativeHost.h"

class WebHost : public NativeHost {
public:
    void Call(const std::string& method, std::optional<bool> argument) override;
    void CollectCallbacks() override;
    std::string Name() const override { return "WebHost"; }
};

#endif
