#pragma once
// The pressing half of the click-and-release mover, apart from the board's own touch handler: watches the
// left mouse button, remembers the object under the press, and on release gives the press-to-release vector
// to that object's CarController. It acts only where a scene carries it. Both ends of the vector are world
// points, so it can be compared with the car's world axis.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MouseController : public Behaviour {
public:
    WeakRef<GameObject> GO;  // the object last hit by a press
    Vector3 originWorldPosition{0.0f};
    Vector3 targetWorldPosition{0.0f};
    Vector3 mouseDirection{0.0f};

protected:
    void Update() override;

private:
    void Press();
    void Release();
    // Where the mouse ray crosses the level plane of the last hit point: both ends of the drag on one plane,
    // so their difference is the drag in the world.
    Vector3 MouseOnPressPlane() const;

    float pressHeight = 0.0f;
    float pressDistance = 0.0f;
};
