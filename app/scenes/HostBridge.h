#pragma once
// The bridge to the host (ads, agreement, login, analytics): created once, by the first scene, and alive for
// the whole run with the host it was given. A game scene built on its own (tests, the bot, benchmarks) stands
// in for the first scene and creates it the same way; a later call finds the bridge there and keeps it.

#include <memory>

class NativeHost;

namespace HostBridge {

// Without a host every host call is skipped, so no rewarded video is granted.
void Create(std::shared_ptr<NativeHost> host);

}  // namespace HostBridge
