#pragma once
// The layout of the in-level HUD (GameStatesUI), for the 750 x 1670 reference screen: the steps and time
// pills at the top, the prop row at the bottom (each prop a button with its uses badge, its video badge and
// the amount it gives), and the five offers, each a dim mask over the board with its frame above it.

class Transform;

namespace HudScreen {

// The HUD panel under the screen canvas, with its GameStatesUI and the glow of cars an armed prop can act on.
void Build(Transform* canvas);

}  // namespace HudScreen
