#pragma once
// Sits on the game's only camera and frames the lot of the current level: at once when a level is built, with
// a short move into the game pose when play starts, and back to the menu pose when the level ends or the
// player returns to the menu. The game pose fits the lot into the horizontal field of view of a portrait
// 750 x 1670 screen (main levels by the lot's diagonal, challenge levels by their stored pose). It also plays
// the field-of-view zoom that opens the game after the loading screen.
//
// Angles are euler degrees (x pitch, y yaw, z roll); a pitch of x looks down x degrees below the horizon.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

class Camera;
class Level;

class CameraController : public Behaviour {
public:
    static constexpr float kMenuPitch = 55.0f;
    static constexpr float kMainLevelPitch = 75.0f;  // main levels 1 and 2
    static constexpr float kStartFieldOfView = 45.0f;
    static constexpr float kMinFieldOfView = 40.0f;
    static constexpr float kMaxFieldOfView = 80.0f;
    static constexpr float kOpeningFallbackFieldOfView = 50.0f;
    static constexpr float kFramingAspect = 750.0f / 1670.0f;
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kZoomDuration = 1.5f;
    static constexpr float kZoomWait = 1.0f;

    static WeakRef<CameraController> instance;
    static Camera* MainCamera;
    // Horizontal field of view used for framing, radians.
    static float hfov;

    static CameraController* Instance() { return instance.get(); }

    // The point h above the centre on the line of sight through it, at the distance at which the
    // horizontal field of view spans `width`; `forward` is the unit view direction, pointing down.
    static Vector3 GetCameraPosition(Vector3 centerPoint, float width, Vector3 forward);
    // hfov for a vertical field of view in degrees, on the framing aspect.
    static float HorizontalFov(float verticalDegrees);

    // Places the camera over the lot at once (menu framing, current pitch and roll, yaw 0).
    void Init(const Level& level);
    void ChangeAngleToGamePosition(const Level& level);
    void ChangeAngleToMenuPosition(const Level& level);
    // The opening zoom after the loading screen (a routine to start on this component).
    Routine Init();
    Routine DoRotate(Vector3 finalRotation, float duration, Ease ease);
    void ResetEuler();

    float FieldOfView() const;
    // Clamped to 40..80.
    void FieldOfView(float value);
    Vector3 Position() const;
    void Position(Vector3 value);
    Quaternion Rotation() const;
    void Rotation(Quaternion value);
    Vector3 Euler() const;
    void Euler(Vector3 value);
    Vector3 Forward() const;

    static void ResetState();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Sets the field of view on the camera, unclamped.
    void SetFieldOfView(float value);
};
