#pragma once
// Layers are the numbers 0 to 31, each with an optional name. A layer mask has bit n set for layer n. Layer 0
// is "Default" and layer 2 "Ignore Raycast" (left out of Physics::kDefaultRaycastLayers); the game names the
// others it uses at start-up. Names are project settings: Physics::Reset restores these defaults.

#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // Names a layer; an empty name clears it. A number outside 0..31, or a name another layer already has, is
    // refused with an error in the log.
    static void SetLayerName(int layer, std::string name);

    // The mask of the named layers; a name no layer has is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Bit of a layer number in a mask; 0 for numbers outside 0..31, so such objects match no mask.
    static int Bit(int layer) { return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0; }

    static void ResetNames();
};
