/*
 * Carries a car from its placement on the table to its departure: a swipe becomes motion along the
 * car's own axis, which ends either in a bump and a return to the grid or in a drive out onto the
 * road. Init resets and places the car, TryMove starts the motion and FixedUpdate advances it,
 * until a contact or a trigger hands the position to a routine. The flags isMoving,
 * isCollisionMovement and IsFinishing decide who moves the car, so they have to change together
 * with those routines, and StopMotion clears them when the routines are cut short. Coins and the
 * count of remaining cars are settled in GetCoin, before the car is gone.
 */
#include "puzzle/MovableController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "flow/Coin.h"
#include "flow/CoinsRain.h"
#include "flow/GameController.h"
#include "level/Placement.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/HitTilt.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/ObstacleController.h"
#include "puzzle/PuzzleLayers.h"

namespace {

constexpr float kFlashHalf = 0.2f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kDiagnosticRay = 20.0f;
constexpr float kSpinAwaySeconds = 0.8f;
constexpr float kNudge = 0.3f;
// Two legs take 0.3 s, less than kGiveWayPause, so the body is back at rest before the next nudge
// reads its position as the start.
constexpr float kNudgeLeg = 0.15f;
constexpr float kGiveWayPause = 0.5f;
constexpr float kReverseOvershoot = 1.5f;
constexpr float kTurnRadius = 2.5f;
// Tied to kTurnRadius: MoveInCircle divides this length by the speed to time its turn, so a new
// radius needs a new arc, or the car turns at a pace that does not match its speed.
constexpr float kQuarterArc = 3.926991f;  // 2.5 × π / 2
constexpr float kReverseBrake = 400.0f;
constexpr float kArrived = 0.001f;
constexpr float kCoinRise = 5.0f;
constexpr float kCoinSeconds = 0.5f;
constexpr float kCoinScale = 1.3f;
constexpr float kCoinPitch = 0.75f;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// right(θ) for a yaw in degrees and in radians.
Vector3 RightDeg(float degrees) { return RotateYaw(degrees, Vector3(1.0f, 0.0f, 0.0f)); }
// Same turning sense as RightDeg: yaw 0 gives +x and a yaw of π/2 gives -z.
Vector3 RightRad(float radians) { return Vector3(std::cos(radians), 0.0f, -std::sin(radians)); }

// t is not clamped, so a value above 1 goes past b; Bump allows for that on its way out.
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Nearest integer, an exact half going to the even one.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

int MovableController::AlbedoId() {
    // The name is looked up on the first call only, and the id is shared by all cars.
    static const int id = Shader::PropertyToID("_Albedo");
    return id;
}

int MovableController::GrayscaleIntensityId() {
    static const int id = Shader::PropertyToID("_GrayscaleIntensity");
    return id;
}

// ---- lifecycle -------------------------------------------------------------------------------------------

void MovableController::Awake() {
    propertyBlock = MaterialPropertyBlock();
    IsInteractable = true;
    // Moving obstacles look for cars on the clearance layer before they close: a copy of the body goes there.
    if (const BoxCollider* body = gameObject().GetComponent<BoxCollider>()) {
        GameObject* probe = GameObject::Create("Clearance", &transform());
        probe->layer(PuzzleLayers::kClearance);
        // As a trigger the copy can be found by overlap tests without causing collisions of its
        // own. Its size is taken once here, so a later change of the body's box does not reach it.
        probe->AddComponent<BoxCollider>(
            BoxCollider::Desc{.center = body->center(), .size = body->size(), .isTrigger = true});
    }
}

void MovableController::Start() {
    rb = gameObject().GetComponent<Rigidbody>();
    IsTilting = false;
    IsWaitingForOtherCarToPass = false;
    isCollisionMovement = false;
    isActive = false;
}

void MovableController::OnDestroy() {
    // A destroyed pool takes its cars with it; the lists must not keep them.
    std::erase(LevelObjectsSpawner::movables, this);
}

// ---- placement -------------------------------------------------------------------------------------------

void MovableController::Init(const MovableObjectData& data) {
    // A reused car may still have a routine or tween in flight from its last use; these must end
    // before the new pose is set, or they would go on writing the old one.
    StopMotion();
    Data = data;
    const ElementPlacement placement = PlaceElement(data, LevelController::CurrentLevelSize(), offset);
    transform().SetPositionAndRotation(placement.position, Math::Euler(0.0f, placement.yaw, 0.0f));
    // SnapToGrid uses this as the origin of the car's cells, so it must belong to the same
    // placement as the position set above.
    offset = placement.offset;
    speed = 0.0f;
    movementDirection = Vector3(0.0f);
    IsInteractable = true;
    // IsInteractable was set directly, without SetInteractable and its fade, so the gray left from
    // an earlier use is cleared by hand.
    propertyBlock.SetFloat(GrayscaleIntensityId(), 0.0f);
    ApplyPropertyBlock();
    finishSnap.stage = FinishStage::WAITING;
    isActive = false;
    if (!MaterialGroup.empty()) {
        const auto& material =
            MaterialGroup[static_cast<std::size_t>(Random::Range(0, static_cast<int>(MaterialGroup.size())))];
        if (movableRenderer) movableRenderer->material(material);
        initMaterial = material;
    } else if (!initMaterial && movableRenderer) {
        // Taken only while none is recorded. On a later reuse the renderer may still hold the
        // transparent material, which must not become the one to restore.
        initMaterial = movableRenderer->material();
    }
    // Comes after the material choice because it restores initMaterial, and after a transparent
    // last use it also puts the car back on the movable layer.
    CloseHyline();
}

void MovableController::ApplyPropertyBlock() {
    if (movableRenderer) movableRenderer->SetPropertyBlock(propertyBlock);
}

// ---- moves -----------------------------------------------------------------------------------------------

void MovableController::TryMove(Vector2 delta) {
    Log::Info(std::string("点击移动 +isActive+isCollisionMovement ") + TrueFalse(isActive) +
              TrueFalse(isCollisionMovement));
    // A car that is bumping back ignores the swipe, so no step is charged and the bump keeps its
    // direction.
    if (!isActive || isCollisionMovement) return;
    Log::Info(std::string("after isCollicion no return---isCollision---") + TrueFalse(isCollisionMovement));

    // Cars at 90 or 270 degrees run along x and those at 0 or 180 along z; the other component of
    // the swipe is ignored.
    const bool alongX = Data.angle % 180 != 0;
    const float component = alongX ? delta.x : delta.y;
    // The car drives against the sign of delta: a positive component moves it toward the negative
    // axis, while zero or a negative one moves it toward the positive axis.
    const float sign = component > 0.0f ? -1.0f : 1.0f;
    movementDirection = alongX ? Vector3(sign, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, sign);
    // For a car standing square to the grid the dot product is 1 when it drives nose first and -1
    // when it reverses, so 0.5 separates the two with room for rounding.
    isMovingBackwards = glm::dot(movementDirection, transform().forward()) < 0.5f;
    speed = 0.0f;
    // Set before the step count below, so this car no longer counts among the still cars when the
    // last one is looked for.
    isMoving = true;

    if (flash_.running()) StopCoroutine(flash_);
    flash_ = StartCoroutine(MoveFlash());
    GameAudioController::VibrateShort();

    Log::Info("before 减步数---步数==" + std::to_string(GameController::curStepRemain));
    // The last car's move never takes the last step, also while the cars moved before it still drive out (a
    // win must not end on the out-of-steps offer); say when it is walled in by obstacles.
    const bool lastCar = GameController::remainingCars == 1 || LevelObjectsSpawner::GetStillCars() == 0;
    // With 2 steps left even the last car pays and leaves 1; with 1 left it pays nothing. The ray
    // only decides whether a line is logged.
    if (GameController::curStepRemain == 1 && lastCar) {
        RaycastHit hit;
        if (Physics::Raycast(Ray(Position(), movementDirection), kDiagnosticRay,
                             LayerMask::Bit(PuzzleLayers::kObstacle), hit))
            Log::Info("---------------出不去");
    } else {
        GameController::CurStepRemain(GameController::curStepRemain - 1);
    }
    Log::Info("after 减步数---步数==" + std::to_string(GameController::curStepRemain));
}

void MovableController::FixedUpdate() {
    if (!isMoving) return;
    const float step = Time::fixedDeltaTime();
    // Speed goes on rising while the car waits or drives its exit route, because isMoving stays
    // set there. MoveToTarget reads this value, so the line has to stay ahead of the return below.
    if (speed < maxSpeed) speed = std::min(speed + acceleration * step, maxSpeed);
    // From here on Bump or MoveToFinish writes the position; moving it here as well would push the
    // car off their path.
    if (IsFinishing || isCollisionMovement) return;
    transform().position(transform().position() + movementDirection * speed * step);
}

// ---- contacts --------------------------------------------------------------------------------------------

void MovableController::OnCollisionEnter(const Collision& collision) {
    if (!isMoving || IsFinishing || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    const bool obstacle = other.layer() == PuzzleLayers::kObstacle;
    if (obstacle) {
        ObstacleController* hit = other.GetComponentInParent<ObstacleController>();
        // The hit object tilts even when this car is already bumping, which is why the check for a
        // bump in progress comes only after this block. An object still tilting is not started
        // again.
        if (hit && !hit->IsTilting) hit->Collide(movementDirection);
    } else if (!other.CompareTag("WorldSpaceButton")) {
        MovableController* hit = other.GetComponentInParent<MovableController>();
        if (hit && !hit->IsTilting && !hit->isMoving) hit->Collide(movementDirection);
    }
    if (isCollisionMovement) return;

    if (obstacle) {
        GameAudioController::PlayObstacleHitAudio();
    } else {
        if (hitParticle) {
            Vector3 p = hitParticle->transform().localPosition();
            // Puts the effect at the leading end. Taking the absolute value first makes the result
            // independent of the side used by the previous hit.
            p.z = isMovingBackwards ? -std::fabs(p.z) : std::fabs(p.z);
            hitParticle->transform().localPosition(p);
            hitParticle->Play();
        }
        GameAudioController::PlayHornShortAudio();
    }

    if (rb) rb->velocity(Vector3(0.0f));
    // Cleared one physics step later: the car keeps its speed value (not its motion) through that step.
    WeakRef<MovableController> self(this);
    // Bound to this car as target, so the KillAll in StopMotion cancels it; otherwise it could
    // clear isMoving on a car that has since been placed again.
    Tween::DelayedCall(0.0f,
                       [self] {
                           if (self) self->isMoving = false;
                       })
        .SetUpdate(UpdateType::Fixed)
        .SetTarget(this);

    // Must come before Bump, which takes the position it finds as its home and returns to it.
    SnapToGrid();
    // Blocks further swipes, a second bump and the exit trigger until Bump has brought the car
    // home.
    isCollisionMovement = true;
    StartCoroutine(Bump());
    GameAudioController::VibrateShort();
    // Asked after the snap, since overlap with other cars depends on the cell the car now stands
    // on.
    LevelObjectsSpawner::freshHyaline();
}

void MovableController::SnapToGrid() {
    // A third of a cell against the move lands the car on the last whole cell behind the contact.
    const Vector3 p = transform().position();
    // Example: offset 0.5, contact at x 4.2 while moving toward +x gives 4.2 - 0.5 - 0.333 =
    // 3.367, which rounds to 3 and puts the car at 3.5. Across the move the direction is 0, so
    // that axis only loses its drift.
    const float ix = RoundHalfEven(p.x - offset.x - movementDirection.x / 3.0f);
    const float iz = RoundHalfEven(p.z - offset.z - movementDirection.z / 3.0f);
    transform().position(Vector3(offset.x + ix, offset.y, offset.z + iz));
}

Routine MovableController::Bump() {
    const Vector3 home = transform().position();
    const Vector3 target = home + movementDirection * kBumpDistance;
    co_await NextFrame();
    float t = 0.0f;
    while (true) {
        t += Time::deltaTime();
        // The last frame may pass the target: at 1.2 leg times the car stands 1.2 bump distances
        // out. The way back therefore starts from where the car really is, not from target, so it
        // does not jump.
        transform().position(Lerp(home, target, t / kBumpLegSeconds));
        if (t >= kBumpLegSeconds) break;
        co_await NextFrame();
    }
    const Vector3 start = transform().position();
    t = 0.0f;
    while (true) {
        co_await NextFrame();
        t += Time::deltaTime();
        if (t >= kBumpLegSeconds) break;
        transform().position(Lerp(start, home, t / kBumpLegSeconds));
    }
    // The loop stops short of home, so the exact cell is written here; the next move starts from
    // it.
    transform().position(home);
    isCollisionMovement = false;
}

// ---- tilt of a hit parked car ----------------------------------------------------------------------------

void MovableController::Collide(Vector3 direction) {
    // Raised at once so that further contacts leave this car alone; its address goes to
    // HitTilt::Play along with the part to swing.
    IsTilting = true;
    const float yaw = HitTilt::WholeYaw(transform());
    // The body sits at local yaw 90 inside the car; only its pitch and roll swing.
    const Vector3 swing = RotateYaw(yaw + 90.0f, HitTilt::SwingAxes(yaw, direction));
    StartCoroutine(HitTilt::Play(collidablePart, swing, Vector3(0.0f, 90.0f, 0.0f), &IsTilting));
}

// ---- looks -----------------------------------------------------------------------------------------------

void MovableController::SetInteractable(bool interactable) {
    if (interactable == IsInteractable) return;
    IsInteractable = interactable;
    if (fade_.running()) StopCoroutine(fade_);
    // An inactive car only stores the flag and keeps its present gray; Init clears that when the
    // car is placed again.
    if (gameObject().activeInHierarchy()) fade_ = StartCoroutine(GrayscaleFade());
}

Routine MovableController::GrayscaleFade() {
    float t = 0.0f;
    while (t < kFadeSeconds) {
        co_await NextFrame();
        t += Time::deltaTime();
        // Runs toward 0 for a car that can be used and toward 1 for one that cannot: a quarter
        // second in, the values are 0.75 and 0.25.
        propertyBlock.SetFloat(GrayscaleIntensityId(), IsInteractable ? 1.0f - t : t);
        ApplyPropertyBlock();
    }
}

// Dims the albedo and brings it back in two halves of 0.2 s. Each run starts from the rest colour,
// so TryMove can stop one midway and start another without the dimming adding up.
Routine MovableController::MoveFlash() {
    const Color a = kFlashRest;
    const Color b = kFlashDim;
    for (int half = 0; half < 2; ++half) {
        const Color from = half == 0 ? a : b;
        const Color to = half == 0 ? b : a;
        const Ease ease = half == 0 ? Ease::SineOut : Ease::SineIn;
        for (float t = 0.0f; t < kFlashHalf; t += Time::deltaTime()) {
            propertyBlock.SetColor(AlbedoId(), from + (to - from) * Evaluate(ease, t / kFlashHalf));
            ApplyPropertyBlock();
            co_await NextFrame();
        }
    }
    // The loop ends before the curve reaches its end, so the rest colour is written exactly.
    propertyBlock.SetColor(AlbedoId(), a);
    ApplyPropertyBlock();
}

void MovableController::HyalineModel() {
    if (isHyaline) return;
    // The layer changes along with the material, so physics queries by layer see a transparent car
    // apart from the solid ones. CloseHyline undoes both.
    gameObject().layer(PuzzleLayers::kHyaline);
    if (movableRenderer) movableRenderer->material(GameController::HyalineMaterial());
    isHyaline = true;
}

void MovableController::CloseHyline() {
    if (!isHyaline) return;
    gameObject().layer(PuzzleLayers::kMovable);
    recoverMaterial();
    isHyaline = false;
}

void MovableController::Highlight(float brightness) {
    Color c = kFlashRest * brightness;
    // The scaling above also touched the alpha; it is set back to 1 so that brightness changes
    // only the colour.
    c.w = 1.0f;
    propertyBlock.SetColor(AlbedoId(), c);
    ApplyPropertyBlock();
}

// Leaves initMaterial alone, so recoverMaterial can undo the change.
void MovableController::changMaterial(std::shared_ptr<Material> material) {
    if (movableRenderer) movableRenderer->material(std::move(material));
}

void MovableController::recoverMaterial() {
    if (!initMaterial) return;
    if (movableRenderer) movableRenderer->material(initMaterial);
    Log::Info("恢复模型  1");
}

void MovableController::Disable() {
    StopMotion();
    gameObject().SetActive(false);
}

// The routines stopped here would have cleared these flags at their own end. Left set,
// isCollisionMovement would make TryMove refuse every later swipe. Speed, direction and isActive
// are not touched.
void MovableController::StopMotion() {
    StopAllCoroutines();
    Tween::KillAll(this);
    isMoving = false;
    IsFinishing = false;
    IsTilting = false;
    IsWaitingForOtherCarToPass = false;
    isCollisionMovement = false;
}

// ---- pose ------------------------------------------------------------------------------------------------

float MovableController::Length() const { return Data.element ? Data.element->Size().y : 0.0f; }

bool MovableController::IsLongCar() const { return Data.element && Data.element->IsLong(); }

Vector3 MovableController::Position() const { return transform().position(); }
void MovableController::Position(Vector3 value) { transform().position(value); }
Vector3 MovableController::Euler() const { return transform().eulerAngles(); }
void MovableController::Euler(Vector3 value) { transform().eulerAngles(value); }
Quaternion MovableController::Rotation() const { return transform().rotation(); }
void MovableController::Rotation(Quaternion value) { transform().rotation(value); }
// Half a length ahead of the centre; without an element the length is 0 and both ends fall on the
// centre.
Vector3 MovableController::ForwardPosition() const { return Position() + transform().forward() * Length() * 0.5f; }
Vector3 MovableController::BackPosition() const { return Position() - transform().forward() * Length() * 0.5f; }

// ---- exit route ------------------------------------------------------------------------------------------

void MovableController::OnTriggerEnter(BoxCollider& other) {
    if (!isMoving || IsFinishing || isCollisionMovement) return;
    // Set before the route starts, so a second trigger cannot start another one, and FixedUpdate
    // stops moving the car while still raising its speed.
    IsFinishing = true;
    Road = &other.transform();
    StartCoroutine(MoveToFinish(LevelController::GetFinishPosition(Road)));
    GameAudioController::PlayDrivingAwayAudio();
}

void MovableController::RecordStage(FinishStage stage) {
    finishSnap.stage = stage;
    finishSnap.position = Position();
    finishSnap.euler = Euler();
}

Vector3 MovableController::EdgeTarget() const {
    const Vector2 s = LevelController::CurrentLevelSize();
    const Vector3 p = Position();
    // A reversing car goes 1.5 further. On a level 10 deep, a car leaving toward +z stops at z 10
    // nose first and at 11.5 in reverse.
    const float out = isMovingBackwards ? kReverseOvershoot : 0.0f;
    // Exact comparison works because TryMove writes whole unit vectors; the last return takes the
    // remaining direction, -x.
    if (movementDirection == Vector3(0.0f, 0.0f, 1.0f)) return {p.x, 0.0f, s.y + out};
    if (movementDirection == Vector3(0.0f, 0.0f, -1.0f)) return {p.x, 0.0f, -out};
    if (movementDirection == Vector3(1.0f, 0.0f, 0.0f)) return {s.x + out, 0.0f, p.z};
    return {-out, 0.0f, p.z};
}

Routine MovableController::MoveToFinish(Vector3 finishPosition) {
    finishSnap.finishPosition = finishPosition;
    RecordStage(FinishStage::WAITING);
    // Nothing is paid or counted until the way is free; the car stands where the trigger caught
    // it.
    co_await IsOtherFinishingMovableClose();

    RecordStage(FinishStage::MOVING_IN_PARKING);
    if (exhaustParticle) exhaustParticle->Play();
    if (mFinishEvent) mFinishEvent();
    // Paid when the car sets off, not when it is out of sight, so remainingCars may reach zero
    // while cars still drive.
    GetCoin();
    co_await MoveToTarget(EdgeTarget(), false);

    RecordStage(FinishStage::ROTATING);
    if (isMovingBackwards)
        co_await BeckwardsCircle();
    else
        co_await MoveInCircle();

    RecordStage(FinishStage::FINISHING);
    // The win may start while this car still drives; it runs on the level's component, which outlives the
    // car. Cars that leave close together all find no parked car left: only the first of them starts it.
    if (LevelObjectsSpawner::CheckIsLastCar() && !LevelController::isFinish && LevelController::instance)
        LevelController::instance->StartCoroutine(GameController::FinishLevel());
    co_await MoveToTarget(finishPosition, true);

    LevelController::MovableFinished(this);
    if (exhaustParticle) exhaustParticle->Stop();
    IsFinishing = false;
}

Routine MovableController::IsOtherFinishingMovableClose() {
    // Asked again after each pause of half a second, with a horn and a nudge in the driving
    // direction every time.
    while (LevelController::IsOtherFinishingMovableClose(this)) {
        IsWaitingForOtherCarToPass = true;
        if (collidablePart) {
            const Vector3 s = collidablePart->localPosition();
            const Vector3 nudge(0.0f, 0.0f, isMovingBackwards ? -kNudge : kNudge);
            Sequence::Create()
                .Append(Tween::LocalMove(*collidablePart, s + nudge, kNudgeLeg).SetEase(Ease::QuadOut))
                .Append(Tween::LocalMove(*collidablePart, s, kNudgeLeg).SetEase(Ease::SineInOut));
        }
        GameAudioController::PlayHornShortAudio();
        co_await WaitForSeconds{kGiveWayPause};
    }
    IsWaitingForOtherCarToPass = false;
}

namespace {

// One camera is enough. Without a renderer the car is tested as a point at its position.
bool SeenByACamera(const MeshRenderer* body, Vector3 position) {
    for (const Camera* camera : Camera::allCameras()) {
        if (body ? camera->IsVisible(*body) : camera->IsVisible(Bounds(position, Vector3(0.0f)))) return true;
    }
    return false;
}

}  // namespace

Routine MovableController::MoveToTarget(Vector3 target, bool final) {
    co_await NextFrame();
    while (true) {
        Position(Math::MoveTowards(Position(), target, speed * Time::deltaTime()));
        // The final leg ends as soon as no camera sees the car, even short of the target, and the
        // finish sound belongs to that case. Other legs end only at the target.
        if (final && !SeenByACamera(movableRenderer, Position())) {
            GameAudioController::PlayFinishAudio();
            co_return;
        }
        if (glm::distance(Position(), target) <= kArrived) co_return;
        co_await NextFrame();
    }
}

Routine MovableController::MoveInCircle() {
    const float y0 = Euler().y;
    if (speed <= 0.0f) {
        // Only a car that never moved could get here; it turns on the spot rather than never.
        Euler(Vector3(0.0f, y0 + 90.0f, 0.0f));
        co_return;
    }
    // The speed is read once, so the turn runs evenly even if the field keeps rising. At speed 10
    // it takes about 0.39 s.
    const float duration = kQuarterArc / speed;
    const float w = 90.0f / duration;
    // The centre lies to the car's right. Heading +z from the origin, it is (2.5, 0, 0), and the
    // quarter turn ends at (2.5, 0, 2.5) heading +x.
    const Vector3 centre = Position() + kTurnRadius * RightDeg(y0);
    const auto pose = [&](float theta) {
        Position(centre - kTurnRadius * RightDeg(theta));
        Euler(Vector3(0.0f, theta, 0.0f));
    };
    float t = 0.0f;
    while (true) {
        co_await NextFrame();
        t += Time::deltaTime();
        if (t >= duration) break;
        pose(y0 + w * t);
    }
    pose(y0 + 90.0f);
}

// Turns the car 90 degrees to the left in two arcs: it reverses round a centre on its right while
// braking to a stop, then drives forward round a centre on its left, back up to the entry speed.
Routine MovableController::BeckwardsCircle() {
    const float a = kReverseBrake;
    const float duration = speed / a;
    const float d = a * duration * duration / 2.0f;
    // Chosen so that each arc of length d turns the car by d / r = π / 4, or 45 degrees. At speed
    // 20 the duration is 0.05 s, d is 0.5 and r about 0.64.
    const float r = 4.0f * d / Math::kPi;
    const float v = speed;
    const float theta0 = Euler().y * Math::kDeg2Rad;
    // At zero speed the radius is zero and the angles below would divide by it, so the car turns
    // on the spot.
    if (r <= 0.0f) {
        Euler(Vector3(0.0f, Euler().y - 90.0f, 0.0f));
        co_return;
    }
    const Vector3 c1 = Position() + r * RightRad(theta0);
    const auto pose = [&](Vector3 centre, float sign, float theta) {
        Position(centre + sign * r * RightRad(theta));
        Euler(Vector3(0.0f, theta * Math::kRad2Deg, 0.0f));
    };
    float t = 0.0f;
    while (true) {
        co_await NextFrame();
        t += Time::deltaTime();
        if (t >= duration) break;
        pose(c1, -1.0f, theta0 - (v * t - a * t * t / 2.0f) / r);
    }
    const float theta1 = theta0 - d / r;
    pose(c1, -1.0f, theta1);
    // Placed from the pose just written, at the exact end of the first arc, so the two arcs meet
    // without a jump in position or heading.
    const Vector3 c2 = Position() - r * RightRad(theta1);
    t = 0.0f;
    while (true) {
        co_await NextFrame();
        t += Time::deltaTime();
        if (t >= duration) break;
        pose(c2, 1.0f, theta1 - a * t * t / (2.0f * r));
    }
    pose(c2, 1.0f, theta1 - d / r);
}

// ---- coins and leaving by prop ---------------------------------------------------------------------------

void MovableController::GetCoin() {
    GameController::getCoinAmount += 1;
    GameController::CollectCoins(1);
    GetCoinAnimation();
    Log::Info("获得金币");
    LevelObjectsSpawner::freshHyaline();
    // MoveToFinish and FinishCar each come through here once per car; a second call would count
    // the same car twice.
    GameController::remainingCars -= 1;
    Log::Info("剩余车数  " + std::to_string(GameController::remainingCars));
}

void MovableController::GetCoinAnimation() {
    // Without a coin to show, the sound still plays and the amount has already been credited.
    if (Coin* coin = CoinsRain::GetCoin()) {
        const Vector3 p = Position();
        coin->InitCarried(p, Math::Euler(90.0f, 0.0f, 0.0f), kCoinScale);
        Transform& t = coin->transform();
        Tween::Move(t, p + Vector3(0.0f, kCoinRise, 0.0f), kCoinSeconds);
        GameObject* object = &coin->gameObject();
        WeakRef<GameObject> weak(object);
        Tween::Rotate(t, Vector3(90.0f, 0.0f, 360.0f), kCoinSeconds, RotateMode::Euler).OnComplete([weak] {
            // The coin is hidden rather than destroyed; the weak reference covers a coin that went
            // away during its half second of flight.
            if (weak) weak->SetActive(false);
        });
    }
    GameAudioController::PlayFinalCoinCollect(kCoinPitch);
}

// The car ignores swipes from the start, and onGone runs once the scale has reached zero. Init
// sets position and rotation but no scale, so that has to be restored elsewhere before reuse.
void MovableController::SpinAway(std::function<void()> onGone) {
    isActive = false;
    Tween::Rotate(transform(), Vector3(0.0f, 360.0f, 0.0f), kSpinAwaySeconds, RotateMode::Euler);
    Tween::Scale(transform(), 0.0f, kSpinAwaySeconds).OnComplete(std::move(onGone));
}

void MovableController::FinishCar() {
    isActive = false;
    // Counted at once, while MovableFinished waits for the end of the spin; the weak reference
    // skips that call if the car was destroyed meanwhile.
    GetCoin();
    WeakRef<MovableController> self(this);
    SpinAway([self] {
        if (self) LevelController::MovableFinished(self.get());
    });
}

void MovableController::ChangeModel() {
    // The shorter car is requested while this one still has its record and pose. GetCoin is not
    // called, so the swap pays no coin and does not lower remainingCars here.
    LevelObjectsSpawner::ChangeOneCar(Data, Position(), offset);
    WeakRef<MovableController> self(this);
    SpinAway([self] {
        if (self) LevelController::MovableFinished(self.get());
    });
}
