#pragma once
// The panels laid out in the world over the lot rather than on the canvas: the environment's start and win
// panels, and the lucky box's above them.

namespace WorldPanels {

// Height of the environment's panels over the lot.
inline constexpr float kPanelHeight = 0.08f;

}  // namespace WorldPanels
