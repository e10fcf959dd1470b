/*
 * Keeps the active lights in the order they were enabled; the front one is the main light, and a
 * light switched off and on again goes to the back.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace {

std::vector<Light*>& registry() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static std::vector<Light*> list;
    return list;
}

}  // namespace

Light::~Light() { Unregister(); }

Light* Light::main() { return registry().empty() ? nullptr : registry().front(); }

void Light::shadowResolution(int value) { shadowResolution_ = std::clamp(value, 256, 4096); }

void Light::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Lifecycle::RefreshComponent(*this);
}

bool Light::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

Vector3 Light::towardLight() const { return -glm::normalize(transform().forward()); }

void Light::OnEnable() {
    if (registered_) return;
    registry().push_back(this);
    registered_ = true;
}

void Light::OnDisable() { Unregister(); }

void Light::Unregister() {
    // Lets the destructor follow OnDisable without a second removal.
    if (!registered_) return;
    std::erase(registry(), this);
    registered_ = false;
}
