/*
 * Passes the host's shared ownership on, keeping no copy here.
 */
#include "HostBridge.h"

#include "platform/RewardedVideoHost.h"

namespace HostBridge {

void Create(std::shared_ptr<RewardedVideoHost> host) { RewardedVideoHost::Install(std::move(host)); }

}  // namespace HostBridge
