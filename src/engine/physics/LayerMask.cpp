/*
 * Keeps one shared table of 32 layer names and turns names into layer numbers and bit masks.
 * Lookups, renames and resets all work on the same array, which is filled with the defaults on
 * first use.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

// Bit is nonzero exactly for 0 to 31, so it guards the array index.
std::string LayerMask::LayerToName(int layer) { return Bit(layer) ? Names()[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string name) {
    if (!Bit(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " can't be named '" + name + "': layers are 0 to 31");
        return;
    }
    const int owner = NameToLayer(name);
    // A layer may be given its own name again, and an empty name finds no owner, so clearing
    // passes.
    if (owner >= 0 && owner != layer) {
        Log::Error("Layer " + std::to_string(layer) + " can't be named '" + name + "': layer " +
                   std::to_string(owner) + " already has that name");
        return;
    }
    Names()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // "Default" and "Ignore Raycast" under the default names give 1 | 4 = 5.
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
        else
            mask |= Bit(layer);
    }
    return mask;
}

void LayerMask::ResetNames() { Names() = DefaultNames(); }
