#include "scenes/HostBridge.h"

#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"

namespace HostBridge {

void Create(std::shared_ptr<NativeHost> host) {
    if (Nativebridge::Instance()) return;
    NativeHost::Install(std::move(host));
    Nativebridge::Create();
}

}  // namespace HostBridge
