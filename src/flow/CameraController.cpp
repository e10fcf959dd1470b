/*
 * Moves one camera between a menu pose and a game pose and fits its view to the lot. Awake
 * measures hfov once from the camera's own field of view, and GetCameraPosition rests on it, so
 * Awake must run before a level is framed. Position runs on a tween, rotation on the DoRotate
 * routine, and the field of view on another tween or the opening zoom. Starting a level kills that
 * second tween, while isGameStage ends the zoom.
 */
#include "flow/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "flow/ScreenSignals.h"
#include "level/Level.h"
#include "puzzle/LevelController.h"

WeakRef<CameraController> CameraController::instance;
Camera* CameraController::MainCamera = nullptr;
float CameraController::hfov = 0.0f;

namespace {

const Vector3 kMenuAngles{CameraController::kMenuPitch, 0.0f, 0.0f};
const Vector3 kLookAxis{0.0f, 0.0f, 1.0f};

// The lot is taken to lie with one corner at the origin, its y size running along world z: 8 by 6
// centres on (4, 0, 3).
Vector3 LotCentre(const Level& level) { return Vector3(level.Size().x * 0.5f, 0.0f, level.Size().y * 0.5f); }

Vector3 ForwardOf(Vector3 euler) { return Math::Euler(euler) * kLookAxis; }

// The home screen's view of the level it shows: the stored field of view, or the fallback for an unusable one.
float MenuFieldOfView() {
    const float stored =
        static_cast<float>(GameController::LevelDatabase().GetCameraFOV(GameController::CurrentLevelId()));
    return stored < CameraController::kMinFieldOfView ? CameraController::kOpeningFallbackFieldOfView : stored;
}

constexpr int kMenuPoseLevel = 2;
// x is the camera's height and y its world z; the pose's own x still comes from the framing.
const Vector2 kMenuPoseOfLevel2{119.5f, -55.1f};

}  // namespace

void CameraController::ResetState() {
    instance = nullptr;
    MainCamera = nullptr;
    hfov = 0.0f;
}

void CameraController::Awake() {
    instance = this;
    MainCamera = gameObject().GetComponent<Camera>();
    if (!MainCamera) {
        Log::Error("CameraController: no Camera on its object");
        return;
    }
    // Read before the next line overwrites it with the start value, so later zooms and clamps
    // never change the framing.
    hfov = HorizontalFov(MainCamera->fieldOfView());
    MainCamera->fieldOfView(kStartFieldOfView);
}

void CameraController::OnDestroy() {
    // A newer controller may have taken over in its Awake; the old one must not clear its
    // references.
    if (instance != this) return;
    instance = nullptr;
    MainCamera = nullptr;
}

float CameraController::HorizontalFov(float verticalDegrees) {
    // Dividing by 360 rather than 180 halves the angle as well as converting it. 60 degrees gives
    // tan 30 = 0.577, times 0.449 is 0.259, and twice its arctangent is about 0.507 radians.
    return 2.0f * std::atan(std::tan(verticalDegrees * Math::kPi / 360.0f) * kFramingAspect);
}

Vector3 CameraController::GetCameraPosition(Vector3 centerPoint, float width, Vector3 forward) {
    // The width over twice the tangent is the distance along the view line, and forward.y scales
    // it to a height. At pitch 55 and distance 10, h is 8.19 and z moves by 0.574 * 8.19 / -0.819
    // = -5.74. forward.y must not be 0, as both offsets divide by it.
    const float h = std::abs(forward.y * width / (2.0f * std::tan(hfov / 2.0f)));
    return Vector3(centerPoint.x + forward.x * h / forward.y, centerPoint.y + h,
                   centerPoint.z + forward.z * h / forward.y);
}

void CameraController::Init(const Level& level) {
    const Vector3 angles = Euler();
    const Vector3 forward = ForwardOf(Vector3(angles.x, 0.0f, angles.z));
    Position(GetCameraPosition(LotCentre(level), level.Size().x + 5.0f, forward));
    Euler(Vector3(angles.x, 0.0f, angles.z));
}

void CameraController::ChangeAngleToGamePosition(const Level& level) {
    const int id = GameController::CurrentLevelId();
    const bool challenge = GameController::levelType != LevelType::main;
    const Level* stored = challenge ? GameController::LevelDatabase().GetLevel(id, LevelType::challenge) : nullptr;
    const Level& posed = stored ? *stored : level;
    // These angles are written only to be read back as the end of the turn; ResetEuler below
    // restores the menu angles before this returns. Main levels after the second keep the pitch
    // they have.
    if (challenge)
        Euler(posed.CamareAngle());
    else if (id == 1 || id == 2)
        Euler(Vector3(kMainLevelPitch, 0.0f, 0.0f));
    const Vector3 angles = Euler();

    // Every main level is framed by its diagonal: fixed heights for the later main levels would leave their
    // lots small on the screen, with the end of the scenery in view.
    const Vector3 target =
        challenge ? posed.CamarePos()
                  : GetCameraPosition(LotCentre(level), glm::length(level.Size()) + 1.0f, ForwardOf(angles));

    Tween::Move(transform(), target, kMoveDuration).SetEase(Ease::SineInOut);
    StartCoroutine(DoRotate(angles, kMoveDuration, Ease::SineInOut));
    ResetEuler();
    Tween::KillAll(this);  // the way home's change of view, if a level starts before it has ended
    FieldOfView(static_cast<float>(GameController::LevelDatabase().GetCameraFOV(id)));
}

void CameraController::ChangeAngleToMenuPosition(const Level& level) {
    ResetEuler();
    const Vector3 framed = GetCameraPosition(LotCentre(level), level.Size().x + 5.0f, ForwardOf(kMenuAngles));
    const Vector3 target = GameController::CurrentLevelId() == kMenuPoseLevel
                               ? Vector3(framed.x, kMenuPoseOfLevel2.x, kMenuPoseOfLevel2.y)
                               : framed;
    Tween::Move(transform(), target, kMoveDuration).SetEase(Ease::SineInOut);
    StartCoroutine(DoRotate(kMenuAngles, kMoveDuration, Ease::SineInOut));
    ResetEuler();
    // The level played set its own view; home comes back to the view the first start zoomed to.
    if (MainCamera)
        Tween::To<float>(
            this, [] { return MainCamera ? MainCamera->fieldOfView() : 0.0f; },
            [this](float value) { SetFieldOfView(value); }, MenuFieldOfView(), kMoveDuration)
            .SetEase(Ease::SineInOut);
}

Routine CameraController::Init() {
    co_await WaitForSeconds{kZoomWait};
    ScreenSignals::openingZoomStarted.Invoke();
    co_await NextFrame();
    const float final = MenuFieldOfView();
    // The zoom opens the menu: a level the player starts before it has ended keeps the field of view its
    // move into the game pose set, and no start panel comes up over it.
    for (float t = Time::deltaTime(); t < kZoomDuration; t += Time::deltaTime()) {
        if (GameController::isGameStage) co_return;
        // BackOut runs past 1 before it settles, so this takes the unclamped setter: with final
        // 50, a factor of 1.1 gives 45 + 5 * 1.1 = 50.5.
        SetFieldOfView(kStartFieldOfView +
                       (final - kStartFieldOfView) * Evaluate(Ease::BackOut, t / kZoomDuration));
        co_await NextFrame();
    }
    if (GameController::isGameStage) co_return;
    SetFieldOfView(final);
    if (EnvironmentController* environment = LevelController::Environment) environment->ShowStartPanel();
}

Routine CameraController::DoRotate(Vector3 finalRotation, float duration, Ease ease) {
    Vector3 start = Euler();
    // Euler angles read back in 0 to 360, so a yaw of 350 becomes -10 and turns 10 degrees to
    // reach 0 instead of 350.
    if (start.y > 180.0f) start.y -= 360.0f;
    float t = 0.0f;
    while (true) {
        co_await NextFrame();
        t += Time::deltaTime();
        // Leaving before the division means a zero duration never divides, and the exact end is
        // set after the loop whatever the last frame's length.
        if (t >= duration) break;
        Euler(start + (finalRotation - start) * Evaluate(ease, t / duration));
    }
    Euler(finalRotation);
}

void CameraController::ResetEuler() { Euler(kMenuAngles); }

float CameraController::FieldOfView() const { return MainCamera ? MainCamera->fieldOfView() : 0.0f; }

void CameraController::FieldOfView(float value) {
    SetFieldOfView(std::clamp(value, kMinFieldOfView, kMaxFieldOfView));
}

void CameraController::SetFieldOfView(float value) {
    if (MainCamera) MainCamera->fieldOfView(value);
}

Vector3 CameraController::Position() const { return transform().position(); }
void CameraController::Position(Vector3 value) { transform().position(value); }
Quaternion CameraController::Rotation() const { return transform().rotation(); }
void CameraController::Rotation(Quaternion value) { transform().rotation(value); }
Vector3 CameraController::Euler() const { return transform().eulerAngles(); }
void CameraController::Euler(Vector3 value) { transform().eulerAngles(value); }
Vector3 CameraController::Forward() const { return transform().forward(); }
