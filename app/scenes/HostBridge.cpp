/*
 * Installs the host and creates its bridge, unless a bridge already exists.
 */
#include "scenes/HostBridge.h"

#include "layouts/UiBuilder.h"
#include "platform/AdOverlay.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"

namespace HostBridge {

void Create(std::shared_ptr<NativeHost> host) {
    if (Nativebridge::Instance()) return;
    AdOverlay::buttonLook = [](Color face) { return Ui::ButtonSprite(face); };
    // The host goes in first, so it is there when the bridge is created.
    NativeHost::Install(std::move(host));
    Nativebridge::Create();
}

}  // namespace HostBridge
