#pragma once
// The board's pointer input: one component on a full-screen surface under the buttons. A press picks a car
// (or spends a pending shorten or transparency prop on it), a drag of more than 50 pixels gives the picked
// car its move, and a release clicks the 3D buttons of the lucky box and the win panel or collects the win.
//
// Presses are taken at once; drags wait for the handler's start delay of 4 s; releases also wait for the
// `Enabled` switch, which panels that cover the board turn off and on again.
//
// An armed press lives from the press to its move and no longer: a release, a press that picks no car, the
// cars leaving the table and a rebuild of the car pools all drop it, and the pressed car is held weakly, so a
// later drag never moves a car that went back to its pool or died with it.

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Ray.h"

class Camera;
class MovableController;

struct DragData {
    WeakRef<MovableController> Movable;
    Vector2 PressPosition{0.0f};
};

class UITouchHandler : public Behaviour,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    static constexpr float kStartDelay = 4.0f;
    static constexpr float kDragThreshold = 50.0f;
    static constexpr float kPressRayLength = 1000.0f;

    static bool Enabled;
    static bool CanReplay;

    bool isActive = false;
    bool isMouseDown = false;
    DragData dragData;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    // The camera pointer rays go through: the game camera, else the scene's main camera.
    static Camera* GameCamera();
    // Drops the armed press of every handler (the cars it may point at leave the table or die).
    static void CancelPresses();
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;

private:
    void ClearPress();
    // A press on a car with a prop pending spends it; true when it did.
    bool SpendPendingProp(MovableController& car);
    // Submits the world-space button under the pointer; true when there was one.
    static bool ClickWorldSpaceButton(Vector2 screenPosition);
};
