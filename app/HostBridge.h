#pragma once
// The bridge to the host (rewarded videos, and whatever else the host offers): created once, by the first
// scene, and alive for the whole run. A game scene built on its own (tests, the bot, benchmarks) stands in
// for the first scene and creates it the same way.

#include <memory>

class RewardedVideoHost;

namespace HostBridge {

// Without a host no video can be shown and every request answers not watched (logged).
void Create(std::shared_ptr<RewardedVideoHost> host);

}  // namespace HostBridge
