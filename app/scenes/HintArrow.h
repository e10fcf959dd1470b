#pragma once
// The arrow the hint lays over a car on the lot to show which way to drag it: a flat yellow arrow pointing
// along +x, lit like the scenery.

class GameObject;

namespace HintArrow {

GameObject* Make();

}  // namespace HintArrow
