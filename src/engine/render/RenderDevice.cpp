#include "engine/render/RenderDevice.h"

#include "engine/render/NullRenderDevice.h"

namespace {

std::uint32_t lastGeneration = 0;

// Never destroyed: meshes and textures held by other statics give their GPU objects back to the device when
// they are destroyed at exit, in an order C++ leaves open.
std::unique_ptr<RenderDevice>& slot() {
    static auto* device = new std::unique_ptr<RenderDevice>();
    return *device;
}

}  // namespace

RenderDevice::RenderDevice() : generation_(++lastGeneration) {}

RenderDevice& RenderDevice::current() {
    auto& device = slot();
    if (!device) device = std::make_unique<NullRenderDevice>();
    return *device;
}

void RenderDevice::Install(std::unique_ptr<RenderDevice> device) {
    slot().reset();
    slot() = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}
