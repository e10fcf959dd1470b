#pragma once
// The lucky box's panel on a world-space canvas lying over the lot, just above the environment's own panels:
// its title, a row of three boxes (sub-groups "Box1_S" .. "Box3_S", each with its button, video badge and
// reward plate) and a column with the share and leave buttons. The buttons carry colliders tagged as
// world-space buttons, as the board's pointer handler clicks them by a ray. LuckyBoxUI sizes it all to the
// lot of the level when it opens.

namespace LuckyBoxScreen {

// In the active scene, at its root.
void Build();

}  // namespace LuckyBoxScreen
