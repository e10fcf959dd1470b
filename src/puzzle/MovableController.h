#pragma once
// A car on the board. It places itself on the grid from its level record, takes the move the player gives it,
// drives along its own axis every physics step, and handles its first contact: it snaps back onto the last
// whole cell behind the contact and plays a short bump while the parked car or obstacle it hit tilts. A
// moving car that enters a road trigger leaves along the exit route (give way, coin, drive to the lot's edge,
// turn onto the road, drive to the road's end). It also owns its looks: the grey tint of a car that may not
// be picked, the flash of a move, and the transparent mode in which other cars drive through it.
//
// The template wires the references and the two speed values; everything else is run-time state. The car's
// root carries the solid box collider (on layer "Movable", "Hyaline" while transparent) and a kinematic body;
// its position is set directly, no forces drive it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "level/ElementData.h"
#include "puzzle/FinishSnap.h"

class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;

class MovableController : public Behaviour {
public:
    // Fields in the order the template knows them.
    bool isActive = false;
    std::function<void()> mFinishEvent;
    float acceleration = 75.0f;
    float maxSpeed = 15.0f;
    MeshRenderer* movableRenderer = nullptr;
    Transform* collidablePart = nullptr;
    ParticleSystem* exhaustParticle = nullptr;
    ParticleSystem* hitParticle = nullptr;
    std::vector<std::shared_ptr<Material>> MaterialGroup;
    float speed = 0.0f;
    Vector3 offset{0.0f};
    Vector3 movementDirection{0.0f};
    Rigidbody* rb = nullptr;
    std::shared_ptr<Material> initMaterial;
    bool isMoving = false;
    bool isMovingBackwards = false;
    bool isCollisionMovement = false;
    bool isHyaline = false;
    bool IsTilting = false;
    bool IsWaitingForOtherCarToPass = false;
    bool IsInteractable = true;
    Transform* Road = nullptr;
    bool IsFinishing = false;
    MovableObjectData Data;
    FinishSnap finishSnap;
    MaterialPropertyBlock propertyBlock;

    // Shader properties written through the property block, looked up once for all cars.
    static int AlbedoId();
    static int GrayscaleIntensityId();
    // The flash's resting colour "#252525" and its dim end.
    static inline const Color kFlashRest{37.0f / 255.0f, 37.0f / 255.0f, 37.0f / 255.0f, 1.0f};
    static inline const Color kFlashDim{0.1f, 0.1f, 0.1f, 0.1f};
    static constexpr float kBumpDistance = 0.3f;
    static constexpr float kBumpLegSeconds = 0.075f;

    void Init(const MovableObjectData& data);
    void TryMove(Vector2 delta);
    void SetInteractable(bool interactable);
    // The hit tilt of this parked car; direction is the mover's unit axis.
    void Collide(Vector3 direction);
    void HyalineModel();
    void CloseHyline();
    // Brightens the body by this factor (1: its own look); marks the cars an armed prop can act on.
    void Highlight(float brightness);
    void changMaterial(std::shared_ptr<Material> material);
    void recoverMaterial();
    void Disable();
    void AddFinishCarEvent(std::function<void()> callback) { mFinishEvent = std::move(callback); }

    // Exit route.
    Routine MoveToFinish(Vector3 finishPosition);
    Routine IsOtherFinishingMovableClose();
    Routine MoveToTarget(Vector3 target, bool final);
    Routine MoveInCircle();
    Routine BeckwardsCircle();
    void GetCoin();
    void GetCoinAnimation();
    // Leaving by prop: removed with a coin, or replaced by a shorter car without one.
    void FinishCar();
    void ChangeModel();

    bool IsActive() const { return isActive; }
    void IsActive(bool value) { isActive = value; }
    bool IsMoving() const { return isMoving; }
    Transform* CollidablePart() const { return collidablePart; }
    FinishSnap Snap() const { return finishSnap; }
    // Length of the car along its axis (its definition's Size.y).
    float Length() const;
    bool IsLongCar() const;
    Vector3 Position() const;
    void Position(Vector3 value);
    Vector3 Euler() const;
    void Euler(Vector3 value);
    Quaternion Rotation() const;
    void Rotation(Quaternion value);
    Vector3 ForwardPosition() const;
    Vector3 BackPosition() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(BoxCollider& other) override;
    void OnDestroy() override;

private:
    // Ends any drive, bump or route: a copy its pool took back mid-route (the level ended while it drove
    // away) must come back parked.
    void StopMotion();
    void SnapToGrid();
    void ApplyPropertyBlock();
    void RecordStage(FinishStage stage);
    Vector3 EdgeTarget() const;
    void SpinAway(std::function<void()> onGone);
    Routine Bump();
    Routine GrayscaleFade();
    Routine MoveFlash();

    RoutineHandle flash_;
    RoutineHandle fade_;
};
